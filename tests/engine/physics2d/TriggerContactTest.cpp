#include "PhysicsTestScene.h"

#include "engine/core/World.h"

#include <gmock/gmock.h>

#include <cmath>

using namespace PhysicsTest;
using ::testing::ElementsAre;

namespace {

class TriggerContactTest : public PhysicsScene {};

// A listener whose listening base comes before its component base, and a
// component with state that does not listen at all.
class ListenerFirst : public TriggerListener2D, public Engine::Core::Component {
public:
    explicit ListenerFirst(std::vector<std::string>& log) : log(log) {}
    void OnTriggerEnter2D(Collider2D& other) override { log.push_back("first hears " + other.GetGameObject()->Name()); }
    void OnTriggerExit2D(Collider2D& other) override
    {
        log.push_back("first hears " + other.GetGameObject()->Name() + " leave");
    }

private:
    std::vector<std::string>& log;
};

class Deaf : public Engine::Core::Component {
public:
    int state[8] = {};
};

TEST_F(TriggerContactTest, EnterOnceWhileOverlappingLeaveOnceWhenSeparated)
{
    GameObject* a = Make("A", {0, 0});
    Circle(a, 0.5f, true);
    TriggerProbe* pa = Probe(a);
    GameObject* b = Make("B", {3.05f, 0}, Body::Kinematic);
    Circle(b, 0.5f, true);
    TriggerProbe* pb = Probe(b);

    bool overlappedYet = false;
    bool separatedAgain = false;
    // B sweeps through A and out the other side; at every frame the counts
    // must say exactly whether the two circles have met and parted.
    for (float x = 3.05f; x > -3.0f; x -= 0.3f) {
        MoveTo(b, {x, 0});
        Frames();
        const bool overlapping = std::fabs(x) < 1.0f;
        overlappedYet = overlappedYet || overlapping;
        separatedAgain = overlappedYet && !overlapping;
        const int enters = overlappedYet ? 1 : 0;
        const int exits = separatedAgain ? 1 : 0;
        ASSERT_EQ(pa->enters, enters) << "x = " << x << ": " << Log();
        ASSERT_EQ(pb->enters, enters) << "x = " << x;
        ASSERT_EQ(pa->exits, exits) << "x = " << x << ": " << Log();
        ASSERT_EQ(pb->exits, exits) << "x = " << x;
    }
    EXPECT_TRUE(separatedAgain);
    EXPECT_THAT(log, ElementsAre("A enter B", "B enter A", "A exit B", "B exit A"));
    EXPECT_EQ(Physics2D::TriggerPairCount(), 0u);
}

TEST_F(TriggerContactTest, TriggersReportBetweenEveryKindOfBody)
{
    struct Case {
        Body first;
        bool firstTrigger;
        Body second;
        bool secondTrigger;
        bool reported;
    };
    const Case cases[] = {
        {Body::None, true, Body::None, true, true},
        {Body::None, true, Body::None, false, true},
        {Body::Static, true, Body::None, true, true},
        {Body::Kinematic, true, Body::Kinematic, true, true},
        {Body::Kinematic, false, Body::None, true, true},
        {Body::Kinematic, true, Body::Static, false, true},
        {Body::Dynamic, false, Body::None, true, true},
        {Body::Dynamic, true, Body::Kinematic, true, true},
        {Body::Dynamic, true, Body::Dynamic, false, true},
        // Two solid colliders push or block, but are no trigger contact.
        {Body::Dynamic, false, Body::Static, false, false},
        {Body::Kinematic, false, Body::None, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(BodyName(c.first)) + (c.firstTrigger ? " trigger" : " solid") + " vs " +
                     BodyName(c.second) + (c.secondTrigger ? " trigger" : " solid"));
        Engine::Core::FrameLoop::Reset();
        Engine::Time::Clock::SetFixedDeltaTime(DT);
        log.clear();
        GameObject* a = Make("A", {-5, 0}, c.first);
        Circle(a, 0.5f, c.firstTrigger);
        TriggerProbe* pa = Probe(a);
        GameObject* b = Make("B", {5, 0}, c.second);
        Circle(b, 0.5f, c.secondTrigger);
        TriggerProbe* pb = Probe(b);
        Frames(2);
        EXPECT_EQ(pa->enters + pb->enters, 0);

        MoveTo(a, {-0.3f, 0});
        MoveTo(b, {0.3f, 0});
        Frames(3);
        EXPECT_EQ(pa->enters, c.reported ? 1 : 0);
        EXPECT_EQ(pb->enters, c.reported ? 1 : 0);

        MoveTo(a, {-5, 0});
        MoveTo(b, {5, 0});
        Frames(2);
        EXPECT_EQ(pa->exits, c.reported ? 1 : 0);
        EXPECT_EQ(pb->exits, c.reported ? 1 : 0);
    }
}

// Each way of taking one side out of the simulation ends the contact at once
// for the other side; the side itself hears of it only when its object stays active.
TEST_F(TriggerContactTest, LeavingIsReportedWhenOneSideGoesAway)
{
    struct Case {
        const char* name;
        std::function<void(GameObject*)> takeOut;
        std::function<void(GameObject*)> bringBack; // null: gone for good
        bool ownSideHears;
        bool immediate; // before the next frame starts
    };
    const Case cases[] = {
        {"collider disabled", [](GameObject* o) { o->GetComponent<Collider2D>()->SetEnabled(false); },
         [](GameObject* o) { o->GetComponent<Collider2D>()->SetEnabled(true); }, true, true},
        {"object deactivated", [](GameObject* o) { o->SetActive(false); }, [](GameObject* o) { o->SetActive(true); },
         false, true},
        {"simulation off", [](GameObject* o) { o->GetComponent<Rigidbody2D>()->SetSimulated(false); },
         [](GameObject* o) { o->GetComponent<Rigidbody2D>()->SetSimulated(true); }, true, true},
        {"object destroyed", [](GameObject* o) { Engine::Core::Destroy(o); }, nullptr, false, false},
        {"collider destroyed", [](GameObject* o) { Engine::Core::Destroy(o->GetComponent<Collider2D>()); }, nullptr,
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Core::FrameLoop::Reset();
        Engine::Time::Clock::SetFixedDeltaTime(DT);
        log.clear();
        GameObject* stay = Make("Stay", {0, 0});
        Circle(stay, 0.5f, true);
        TriggerProbe* ps = Probe(stay);
        GameObject* go = Make("Go", {0.4f, 0}, Body::Kinematic);
        Circle(go, 0.5f, true);
        TriggerProbe* pg = Probe(go);
        Frames();
        ASSERT_EQ(ps->enters, 1);
        ASSERT_EQ(pg->enters, 1);

        c.takeOut(go);
        if (c.immediate) {
            EXPECT_EQ(ps->exits, 1);
        }
        Frames();
        EXPECT_EQ(ps->exits, 1) << Log();
        EXPECT_EQ(Physics2D::TriggerPairCount(), 0u);
        if (!c.bringBack) {
            EXPECT_EQ(ps->enters, 1);
            continue;
        }
        EXPECT_EQ(pg->exits, c.ownSideHears ? 1 : 0) << Log();
        Frames(2);
        EXPECT_EQ(ps->enters, 1) << "no contact while out";

        c.bringBack(go);
        Frames();
        EXPECT_EQ(ps->enters, 2) << "still overlapping when it comes back: " << Log();
        EXPECT_EQ(pg->enters, 2);
    }
}

TEST_F(TriggerContactTest, LayerMatrixDecidesWhichLayersTouch)
{
    constexpr int ENEMY = 7;
    constexpr int PROJECTILE = 9;
    Physics2D::SetLayerCollision(ENEMY, PROJECTILE, false);

    GameObject* enemy = Make("Enemy", {0, 0}, Body::Dynamic);
    enemy->SetLayer(ENEMY);
    Circle(enemy, 0.5f, false);
    TriggerProbe* pe = Probe(enemy);
    GameObject* shot = Make("Shot", {0.2f, 0});
    shot->SetLayer(PROJECTILE);
    Circle(shot, 0.3f, true);
    Frames(3);
    EXPECT_EQ(pe->enters, 0) << "blocked pair must not touch";

    // Opening the pair lets the overlap be found; closing it again ends it.
    Physics2D::SetLayerCollision(PROJECTILE, ENEMY, true);
    EXPECT_TRUE(Physics2D::LayersCollide(ENEMY, PROJECTILE));
    Frames(2);
    EXPECT_EQ(pe->enters, 1);
    Physics2D::SetLayerCollision(ENEMY, PROJECTILE, false);
    Frames(2);
    EXPECT_EQ(pe->exits, 1);

    // Moving the object to an open layer counts too.
    shot->SetLayer(0);
    Frames(2);
    EXPECT_EQ(pe->enters, 2);
    shot->SetLayer(PROJECTILE);
    Frames(2);
    EXPECT_EQ(pe->exits, 2);
    EXPECT_THAT(log, ElementsAre("Enemy enter Shot", "Enemy exit Shot", "Enemy enter Shot", "Enemy exit Shot"));
}

TEST_F(TriggerContactTest, CallbacksComeAfterTheStepWithBodiesWrittenBack)
{
    GameObject* zone = Make("Zone", {0, 0});
    Circle(zone, 0.5f, true);
    TriggerProbe* pz = Probe(zone);
    GameObject* runner = Make("Runner", {-2, 0}, Body::Dynamic);
    Circle(runner, 0.25f, false);
    auto* rb = runner->GetComponent<Rigidbody2D>();
    rb->SetVelocity({3, 0});

    bool transformMatchedBody = false;
    GameObject* spawned = nullptr;
    pz->onEnter = [&](Collider2D& other) {
        // Bodies are back in their transforms before anyone is told.
        const Vector2 p = other.GetTransform()->Position().XY();
        transformMatchedBody = p == other.AttachedRigidbody()->Position();
        // The world is unlocked: building and switching colliders here is fine.
        spawned = Make("Spawned", {0, 0}, Body::Kinematic);
        Circle(spawned, 0.5f, true);
        other.AttachedRigidbody()->SetBodyType(RigidbodyType2D::Kinematic);
        zone->GetComponent<Collider2D>()->SetEnabled(false);
    };
    Frames(60);
    EXPECT_EQ(pz->enters, 1);
    EXPECT_TRUE(transformMatchedBody);
    EXPECT_FALSE(pz->sawLockedWorld);
    ASSERT_NE(spawned, nullptr);
    // The zone switched itself off inside its own enter and heard the leave.
    EXPECT_EQ(pz->exits, 1);
    EXPECT_EQ(Physics2D::TriggerPairCount(), 0u) << Log();
    // The runner kept going as a kinematic body.
    EXPECT_GT(PositionOf(runner).x, 0.5f);
}

TEST_F(TriggerContactTest, OneStepDeliversLeavesFirstThenEntersInIdOrder)
{
    GameObject* target = Make("Target", {0, 0});
    Circle(target, 0.5f, true);
    Probe(target);
    // Created in this order (ids rising) but placed in the opposite order.
    GameObject* first = Make("First", {5, 0}, Body::Kinematic);
    Circle(first, 0.2f, true);
    Probe(first);
    GameObject* second = Make("Second", {-5, 0}, Body::Kinematic);
    Circle(second, 0.2f, true);
    Probe(second);
    GameObject* leaver = Make("Leaver", {0.1f, 0.1f}, Body::Kinematic);
    Circle(leaver, 0.2f, true);
    Probe(leaver);
    Frames();
    log.clear();

    MoveTo(second, {-0.3f, 0});
    MoveTo(first, {0.3f, 0});
    MoveTo(leaver, {0, 5});
    Frames();
    EXPECT_THAT(log,
                ElementsAre("Target exit Leaver", "Leaver exit Target", "Target enter First", "First enter Target",
                            "Target enter Second", "Second enter Target"));
}

// Rebuilding a body (type change, trigger flag) keeps contacts that go on;
// they are not reported as a leave and a new enter.
TEST_F(TriggerContactTest, RebuiltBodiesKeepOngoingContacts)
{
    GameObject* a = Make("A", {0, 0});
    CircleCollider2D* ca = Circle(a, 0.5f, true);
    TriggerProbe* pa = Probe(a);
    GameObject* b = Make("B", {0.5f, 0}, Body::Kinematic);
    CircleCollider2D* cb = Circle(b, 0.5f, true);
    TriggerProbe* pb = Probe(b);
    Frames();
    ASSERT_EQ(pa->enters, 1);

    b->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Dynamic);
    Frames(2);
    a->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    Frames(2);
    cb->SetIsTrigger(false); // still a trigger pair: A is a trigger
    Frames(2);
    EXPECT_EQ(pa->enters + pa->exits + pb->enters + pb->exits, 2) << "only the first enters: " << Log();

    // With both solid there is no trigger contact any more.
    ca->SetIsTrigger(false);
    Frames(2);
    EXPECT_EQ(pa->exits, 1) << Log();
    EXPECT_EQ(pb->exits, 1);
    EXPECT_EQ(Physics2D::TriggerPairCount(), 0u);
}

TEST_F(TriggerContactTest, GrowingAColliderFindsNewOverlaps)
{
    GameObject* a = Make("A", {0, 0});
    CircleCollider2D* ca = Circle(a, 0.5f, true);
    TriggerProbe* pa = Probe(a);
    GameObject* b = Make("B", {1.5f, 0});
    Circle(b, 0.5f, true);
    Frames(2);
    ASSERT_EQ(pa->enters, 0);

    ca->SetRadius(1.2f);
    Frames();
    EXPECT_EQ(pa->enters, 1);
    // Scaling the object shrinks it back out of reach.
    a->GetTransform()->SetLocalScale({0.5f, 0.5f, 1});
    Frames();
    EXPECT_EQ(pa->exits, 1);
    // A negative (flipped) scale is the same size.
    a->GetTransform()->SetLocalScale({-1, 1, 1});
    Frames();
    EXPECT_EQ(pa->enters, 2);
}

// Bodies that rest fall asleep and Box2D stops testing their contacts; a
// resting trigger must still notice static colliders that come and go.
TEST_F(TriggerContactTest, RestingTriggersStillNoticeStaticColliders)
{
    GameObject* pickup = Make("Pickup", {0, 0});
    Circle(pickup, 0.5f, true);
    TriggerProbe* pp = Probe(pickup);
    GameObject* wall = Make("Wall", {5, 0});
    wall->AddComponent<BoxCollider2D>();
    Frames(120); // long past the time a still body needs to fall asleep

    MoveTo(wall, {0.5f, 0});
    Frames(2);
    EXPECT_EQ(pp->enters, 1);
    Frames(120);
    MoveTo(wall, {5, 0});
    Frames(2);
    EXPECT_EQ(pp->exits, 1);

    Frames(120);
    GameObject* post = Make("Post", {-0.5f, 0});
    post->AddComponent<BoxCollider2D>();
    Frames(2);
    EXPECT_EQ(pp->enters, 2) << Log();

    Frames(120);
    post->SetLayer(3);
    Physics2D::SetLayerCollision(0, 3, false);
    Frames(2);
    EXPECT_EQ(pp->exits, 2) << Log();
    Frames(120);
    Physics2D::SetLayerCollision(0, 3, true);
    Frames(2);
    EXPECT_EQ(pp->enters, 3) << Log();
}

TEST_F(TriggerContactTest, EveryActiveListenerOfTheObjectHearsInComponentOrder)
{
    // Two objects of the same make: the second is told through what was
    // learnt about the first one's component types.
    for (const char* name : {"A", "C"}) {
        log.clear();
        GameObject* a = Make(name, {0, 0});
        a->AddComponent<Deaf>();
        Circle(a, 0.5f, true);
        a->AddComponent<ListenerFirst>(log);
        TriggerProbe* probe = Probe(a);
        TriggerProbe* disabled = Probe(a);
        disabled->SetEnabled(false);
        GameObject* b = Make("B", {3, 0}, Body::Kinematic);
        Circle(b, 0.5f, true);

        MoveTo(b, {0.5f, 0});
        Frames();
        MoveTo(b, {3, 0});
        Frames();
        EXPECT_THAT(log,
                    ElementsAre("first hears B", std::string(name) + " enter B", "first hears B leave",
                                std::string(name) + " exit B"));
        EXPECT_EQ(probe->enters, 1);
        EXPECT_EQ(probe->exits, 1);
        EXPECT_EQ(disabled->enters + disabled->exits, 0);
        Engine::Core::Destroy(a);
        Engine::Core::Destroy(b);
        Frames();
    }
}

} // namespace
