#include "PhysicsTestScene.h"

#include <gmock/gmock.h>

#include <algorithm>

using namespace PhysicsTest;
using ::testing::ElementsAre;

namespace {

constexpr int CROWD = 7;
constexpr int SHOTS = 8;

// Walkers on a crowd layer, shots and a player trigger elsewhere, as a game
// sets them up: the crowd meets the others but not itself.
class CrowdLayerTest : public PhysicsScene {
protected:
    void SetUp() override
    {
        PhysicsScene::SetUp();
        Physics2D::SetCrowdLayer(CROWD, true);
        Physics2D::SetLayerCollision(CROWD, CROWD, false);
    }

    GameObject* Walker(const std::string& name, Vector2 at)
    {
        GameObject* o = Make(name, at, Body::Dynamic);
        o->SetLayer(CROWD);
        Circle(o, 0.5f, false);
        return o;
    }

    GameObject* Shot(const std::string& name, Vector2 at)
    {
        GameObject* o = Make(name, at, Body::Kinematic);
        o->SetLayer(SHOTS);
        Circle(o, 0.25f, true);
        return o;
    }
};

TEST_F(CrowdLayerTest, ShotsEnterAndLeaveWalkersMovedByTheirTransforms)
{
    GameObject* walker = Walker("W", {0, 0});
    TriggerProbe* pw = Probe(walker);
    GameObject* shot = Shot("S", {3, 0});
    TriggerProbe* ps = Probe(shot);
    Frames();
    EXPECT_EQ(pw->enters, 0);

    // The walker steps onto the shot: its transform is all that moves it.
    MoveTo(walker, {2.4f, 0});
    Frames();
    EXPECT_EQ(pw->enters, 1) << Log();
    EXPECT_EQ(ps->enters, 1);
    // Staying inside reports nothing more; the body never drifts off the transform.
    Frames(3);
    EXPECT_EQ(pw->enters, 1);
    EXPECT_FLOAT_EQ(PositionOf(walker).x, 2.4f);

    MoveTo(shot, {10, 0});
    Frames();
    EXPECT_EQ(pw->exits, 1) << Log();
    EXPECT_EQ(ps->exits, 1);
    // Lower id first, as for every trigger pair.
    EXPECT_THAT(log, ElementsAre("W enter S", "S enter W", "W exit S", "S exit W"));
    EXPECT_EQ(Physics2D::TriggerPairCount(), 0u);
}

TEST_F(CrowdLayerTest, CrowdIgnoresTheSolverAndTheMatrixStillHolds)
{
    // Two solid walkers on one spot are not pushed apart, whatever gravity says.
    Physics2D::SetGravity({0, -10});
    GameObject* a = Walker("A", {0, 0});
    GameObject* b = Walker("B", {0.1f, 0});
    a->GetComponent<Rigidbody2D>()->SetGravityScale(1.0f);
    a->GetComponent<Rigidbody2D>()->SetVelocity({5, 0});
    Frames(10);
    EXPECT_EQ(PositionOf(a), (Vector2{0, 0}));
    EXPECT_EQ(PositionOf(b), (Vector2{0.1f, 0}));
    // The body reads where the transform is, and a move goes straight there.
    auto* rb = b->GetComponent<Rigidbody2D>();
    MoveTo(b, {2, 3});
    EXPECT_EQ(rb->Position(), (Vector2{2, 3}));
    rb->MovePosition({4, 3});
    Frames();
    EXPECT_EQ(PositionOf(b), (Vector2{4, 3}));
    MoveTo(b, {0.1f, 0});

    // A trigger on a layer the matrix keeps apart from the crowd hears nothing.
    Physics2D::SetLayerCollision(CROWD, 9, false);
    GameObject* ghost = Make("G", {0, 0}, Body::Kinematic);
    ghost->SetLayer(9);
    Circle(ghost, 1.0f, true);
    TriggerProbe* pg = Probe(ghost);
    // And walkers on a self-colliding crowd layer meet through their triggers.
    GameObject* c = Walker("C", {20, 0});
    Circle(c, 0.5f, true);
    Frames(2);
    EXPECT_EQ(pg->enters, 0) << Log();
    EXPECT_EQ(Physics2D::TriggerPairCount(), 0u);

    Physics2D::SetLayerCollision(CROWD, CROWD, true);
    MoveTo(c, {0.5f, 0});
    TriggerProbe* pc = Probe(c);
    Frames();
    // C's trigger overlaps A and B (solid); A and B are solid to each other: no pair.
    EXPECT_EQ(pc->enters, 2) << Log();
}

TEST_F(CrowdLayerTest, SwitchingSimulationOffEndsContactsAndBackOnFindsThemAgain)
{
    GameObject* walker = Walker("W", {0, 0});
    TriggerProbe* pw = Probe(walker);
    GameObject* shot = Shot("S", {0.3f, 0});
    Probe(shot);
    Frames();
    ASSERT_EQ(pw->enters, 1);

    auto* rb = walker->GetComponent<Rigidbody2D>();
    rb->SetSimulated(false);
    EXPECT_EQ(pw->exits, 1) << "the leave comes at once";
    Frames(2);
    EXPECT_EQ(pw->enters, 1);
    rb->SetSimulated(true);
    Frames();
    EXPECT_EQ(pw->enters, 2) << Log();

    // Destroyed mid-contact: the shot hears the leave, nothing dangles.
    Engine::Core::DestroyImmediate(walker);
    Frames(2);
    EXPECT_EQ(Physics2D::TriggerPairCount(), 0u);
    EXPECT_THAT(log.back(), "S exit W");
}

TEST_F(CrowdLayerTest, LeavingAndJoiningTheCrowdLayerKeepsContactsRight)
{
    GameObject* walker = Walker("W", {0, 0});
    TriggerProbe* pw = Probe(walker);
    GameObject* shot = Shot("S", {0.3f, 0});
    Frames();
    ASSERT_EQ(pw->enters, 1);

    // On an ordinary layer the same walker is a Box2D body again: the
    // contact carries on without a leave, and gravity now pulls it.
    Physics2D::SetLayerCollision(0, SHOTS, true);
    walker->SetLayer(0);
    Frames();
    EXPECT_EQ(pw->exits, 0) << Log();
    EXPECT_EQ(pw->enters, 1);
    Physics2D::SetGravity({0, -10});
    walker->GetComponent<Rigidbody2D>()->SetGravityScale(1.0f);
    Frames(30);
    EXPECT_LT(PositionOf(walker).y, -1.0f);
    EXPECT_EQ(pw->exits, 1) << Log();

    walker->SetLayer(CROWD);
    MoveTo(walker, PositionOf(shot));
    Frames(30);
    EXPECT_EQ(pw->enters, 2) << Log();
    EXPECT_FLOAT_EQ(PositionOf(walker).x, 0.3f);
}

TEST_F(CrowdLayerTest, OverlapQueriesAndScaleSeeTheCrowdWhereItStandsNow)
{
    GameObject* walker = Walker("W", {0, 0});
    Walker("Far", {50, 0});
    Frames();
    MoveTo(walker, {4, 0});
    const auto near = Physics2D::OverlapCircle({4.8f, 0}, 0.5f);
    ASSERT_EQ(near.size(), 1u);
    EXPECT_EQ(near[0]->GetGameObject(), walker);
    EXPECT_TRUE(Physics2D::OverlapCircle({4.8f, 0}, 0.5f, 1u << SHOTS).empty());
    EXPECT_TRUE(Physics2D::OverlapPoint({0, 0}).empty());

    // Grown three times, it reaches a shot 1.4 away.
    TriggerProbe* pw = Probe(walker);
    Shot("S", {5.4f, 0});
    Frames();
    EXPECT_EQ(pw->enters, 0);
    walker->GetTransform()->SetLocalScale({3, 3, 1});
    Frames();
    EXPECT_EQ(pw->enters, 1) << Log();
}

TEST_F(CrowdLayerTest, ABigMemberAmongSmallOnesIsStillFound)
{
    // Many small walkers and one large one: the large one must not be lost
    // in a grid cut for the small ones.
    for (int i = 0; i < 50; ++i) {
        Walker("w" + std::to_string(i), {static_cast<float>(i % 10), static_cast<float>(i / 10)});
    }
    GameObject* boss = Make("Boss", {30, 0}, Body::Dynamic);
    boss->SetLayer(CROWD);
    Circle(boss, 4.0f, false);
    TriggerProbe* pb = Probe(boss);
    Shot("S", {33.5f, 0});
    Frames();
    EXPECT_EQ(pb->enters, 1) << Log();
    EXPECT_EQ(Physics2D::TriggerPairCount(), 1u);
}

} // namespace
