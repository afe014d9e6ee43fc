#include "PhysicsTestScene.h"

#include "engine/core/World.h"

#include <gmock/gmock.h>

#include <cmath>

using namespace PhysicsTest;

namespace {

class BodySyncTest : public PhysicsScene {};

float MinPairDistance(const std::vector<GameObject*>& objects)
{
    float best = 1e9f;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        for (std::size_t j = i + 1; j < objects.size(); ++j) {
            best = std::min(best,
                            Vector2::Distance(objects[i]->GetTransform()->Position().XY(),
                                              objects[j]->GetTransform()->Position().XY()));
        }
    }
    return best;
}

// Walks its object toward a point by moving the transform, as enemies do.
class Walker : public Engine::Core::Component {
public:
    Vector2 target{};
    float speed = 2.0f;
    void Update() override
    {
        auto* t = GetTransform();
        const Vector2 p = t->Position().XY();
        const Vector2 d = (target - p).Normalized();
        t->SetPosition(p + d * speed * Engine::Time::Clock::DeltaTime());
    }
};

TEST_F(BodySyncTest, DynamicCirclesPushApartUnlessTheirLayersIgnoreEachOther)
{
    constexpr int ENEMY = 7;
    for (const bool enemiesCollide : {true, false}) {
        SCOPED_TRACE(enemiesCollide ? "enemies collide" : "enemies ignore each other");
        Engine::Core::FrameLoop::Reset();
        Engine::Time::Clock::SetFixedDeltaTime(DT);
        Physics2D::SetLayerCollision(ENEMY, ENEMY, enemiesCollide);
        std::vector<GameObject*> crowd;
        for (int i = 0; i < 48; ++i) {
            // Nearly on top of each other, as a wave spawned on one spot would be.
            GameObject* o =
                Make("Enemy", {0.01f * static_cast<float>(i % 8), 0.01f * static_cast<float>(i / 8)}, Body::Dynamic);
            o->SetLayer(ENEMY);
            Circle(o, 0.5f, false);
            auto* rb = o->GetComponent<Rigidbody2D>();
            rb->SetFreezeRotation(true);
            rb->SetDrag(5.0f);
            auto* w = o->AddComponent<Walker>();
            w->target = {0, 0};
            crowd.push_back(o);
        }
        Frames(180);
        if (enemiesCollide) {
            // Packed around the target but not stacked: while they keep
            // walking inwards Box2D lets the pack overlap only a little.
            EXPECT_GT(MinPairDistance(crowd), 0.9f);
        } else {
            EXPECT_LT(MinPairDistance(crowd), 0.05f);
        }
    }
}

TEST_F(BodySyncTest, MovedTransformsTeleportTheirBodies)
{
    GameObject* wall = Make("Wall", {0, 0});
    wall->AddComponent<BoxCollider2D>()->SetSize({1, 1});
    Frames();
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}).size(), 1u);

    MoveTo(wall, {10, 0});
    // Queries see the body as of the last step until the next one (or a sync).
    EXPECT_EQ(Physics2D::OverlapPoint({10, 0}).size(), 0u);
    Frames();
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}).size(), 0u);
    EXPECT_EQ(Physics2D::OverlapPoint({10, 0}).size(), 1u);

    wall->GetTransform()->SetRotation(45.0f);
    Physics2D::SyncTransforms();
    // (10.65, 0) is inside the unrotated box's reach only when rotated: the
    // corner of a 45 degree square reaches 0.707 along x.
    EXPECT_EQ(Physics2D::OverlapPoint({10.65f, 0}).size(), 1u);
    EXPECT_EQ(Physics2D::OverlapPoint({10.45f, 0.45f}).size(), 0u);
}

TEST_F(BodySyncTest, BodiesMoveTheirTransforms)
{
    GameObject* mover = Make("Mover", {0, 0}, Body::Dynamic);
    mover->GetTransform()->SetPosition({0, 0, 3.5f});
    Circle(mover, 0.5f, false);
    auto* rb = mover->GetComponent<Rigidbody2D>();
    rb->SetVelocity({2, -1});
    rb->SetAngularDrag(0.0f);
    rb->SetAngularVelocity(90.0f);

    GameObject* frozen = Make("Frozen", {5, 5}, Body::Dynamic);
    Circle(frozen, 0.5f, false);
    auto* frb = frozen->GetComponent<Rigidbody2D>();
    frb->SetFreezeRotation(true);
    frb->SetAngularVelocity(90.0f);

    GameObject* slider = Make("Slider", {-5, -5}, Body::Kinematic);
    Circle(slider, 0.5f, true);
    slider->GetComponent<Rigidbody2D>()->SetVelocity({0, 1});

    Frames(60);
    const Vector3 p = mover->GetTransform()->Position();
    EXPECT_NEAR(p.x, 2.0f, 1e-3f);
    EXPECT_NEAR(p.y, -1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(p.z, 3.5f) << "depth is the transform's own";
    EXPECT_NEAR(mover->GetTransform()->Rotation(), 90.0f, 0.05f);
    EXPECT_NEAR(rb->Velocity().x, 2.0f, 1e-4f);
    EXPECT_FLOAT_EQ(frozen->GetTransform()->Rotation(), 0.0f);
    EXPECT_NEAR(PositionOf(slider).y, -4.0f, 1e-3f);
    // The kinematic body's trigger travelled with it.
    Physics2D::SyncTransforms();
    EXPECT_EQ(Physics2D::OverlapPoint({-5, -4}).size(), 1u);
}

TEST_F(BodySyncTest, GravityScaleIsZeroByDefault)
{
    EXPECT_EQ(Physics2D::Gravity(), Vector2(0, 0));
    Physics2D::SetGravity({0, -10});
    GameObject* floating = Make("Floating", {0, 0}, Body::Dynamic);
    Circle(floating, 0.5f, false);
    GameObject* falling = Make("Falling", {5, 0}, Body::Dynamic);
    Circle(falling, 0.5f, false);
    falling->GetComponent<Rigidbody2D>()->SetGravityScale(1.0f);
    Frames(60);
    EXPECT_FLOAT_EQ(PositionOf(floating).y, 0.0f);
    // Semi-implicit Euler over 60 steps: -g dt^2 n(n+1)/2.
    const float expected = -10.0f * DT * DT * 60.0f * 61.0f / 2.0f;
    EXPECT_NEAR(PositionOf(falling).y, expected, 1e-3f);
}

TEST_F(BodySyncTest, ImpulsesForcesAndDragFollowTheMass)
{
    struct Case {
        float mass;
        ForceMode2D mode;
        Vector2 push;
        float drag;
        float expectedSpeed; // after one step
    };
    // One step: impulse gives v = p / m; force gives v = F / m * dt; then
    // Box2D damps by 1 / (1 + dt * drag).
    const Case cases[] = {
        {1.0f, ForceMode2D::Impulse, {3, 0}, 0.0f, 3.0f},
        {2.0f, ForceMode2D::Impulse, {3, 0}, 0.0f, 1.5f},
        {1.0f, ForceMode2D::Force, {60, 0}, 0.0f, 1.0f},
        {1.0f, ForceMode2D::Impulse, {3, 0}, 6.0f, 3.0f / (1.0f + DT * 6.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mass " << c.mass << " drag " << c.drag);
        Engine::Core::FrameLoop::Reset();
        Engine::Time::Clock::SetFixedDeltaTime(DT);
        // A big collider must not change what the body weighs.
        GameObject* o = Make("Body", {0, 0}, Body::Dynamic);
        Circle(o, 2.0f, false);
        auto* rb = o->GetComponent<Rigidbody2D>();
        rb->SetMass(c.mass);
        rb->SetDrag(c.drag);
        rb->AddForce(c.push, c.mode);
        Frames();
        EXPECT_NEAR(rb->Velocity().x, c.expectedSpeed, 1e-4f);
    }
}

TEST_F(BodySyncTest, ValuesSetBeforeTheBodyExistsAreKept)
{
    GameObject* o = GameObject::Create("Late");
    Rigidbody2D* rb = nullptr;
    {
        // While a builder holds the awake, nothing is registered yet.
        Engine::Core::World::AwakeHold hold;
        rb = o->AddComponent<Rigidbody2D>();
        o->AddComponent<CircleCollider2D>();
        rb->SetVelocity({1, 0});
        rb->AddForce({2, 0}, ForceMode2D::Impulse);
        EXPECT_EQ(Physics2D::BodyCount(), 0u);
    }
    EXPECT_EQ(Physics2D::BodyCount(), 1u);
    Frames();
    EXPECT_NEAR(rb->Velocity().x, 3.0f, 1e-4f);
}

TEST_F(BodySyncTest, SimulationSwitchFreezesTheBody)
{
    GameObject* o = Make("Pushed", {0, 0}, Body::Dynamic);
    Circle(o, 0.5f, false);
    auto* rb = o->GetComponent<Rigidbody2D>();
    rb->SetVelocity({1, 0});
    Frames(30);
    const float x = PositionOf(o).x;
    EXPECT_NEAR(x, 0.5f, 1e-3f);

    rb->SetSimulated(false);
    // Moved by hand meanwhile (a knock-back tween), as the game does.
    MoveTo(o, {x + 0.6f, 0});
    Frames(30);
    EXPECT_FLOAT_EQ(PositionOf(o).x, x + 0.6f);

    rb->SetSimulated(true);
    Frames(30);
    EXPECT_NEAR(PositionOf(o).x, x + 0.6f + 0.5f, 1e-3f);
}

TEST_F(BodySyncTest, KnockedBackThroughACrowdLandsWhereItWasPushed)
{
    // An enemy in a row of others is pushed 0.6 to the right while its
    // simulation is off; switched back on it stays there (overlapping for a
    // moment) instead of being held back by its neighbour.
    GameObject* pushed = Make("Pushed", {0, 0}, Body::Dynamic);
    Circle(pushed, 0.5f, false);
    GameObject* neighbour = Make("Neighbour", {0.99f, 0}, Body::Dynamic); // touching
    Circle(neighbour, 0.5f, false);
    neighbour->GetComponent<Rigidbody2D>()->SetMass(1000.0f);
    Frames(2);
    auto* rb = pushed->GetComponent<Rigidbody2D>();
    rb->SetSimulated(false);
    MoveTo(pushed, {0.6f, 0});
    rb->SetSimulated(true);
    Frames(1);
    // One step of overlap correction moves it back a little (to about 0.38);
    // swept there, the touching neighbour would have held it at 0.
    EXPECT_GT(PositionOf(pushed).x, 0.3f);
}

TEST_F(BodySyncTest, MovePositionArrivesInOneStepAndKeepsTheVelocity)
{
    GameObject* o = Make("Mover", {0, 0}, Body::Kinematic);
    Circle(o, 0.5f, true);
    auto* rb = o->GetComponent<Rigidbody2D>();
    rb->SetVelocity({0, 1});
    Frames();
    rb->MovePosition({1.5f, 0});
    Frames();
    EXPECT_NEAR(PositionOf(o).x, 1.5f, 1e-4f);
    EXPECT_NEAR(PositionOf(o).y, 0.0f, 1e-4f);
    EXPECT_NEAR(rb->Velocity().y, 1.0f, 1e-6f);
    EXPECT_NEAR(rb->Velocity().x, 0.0f, 1e-6f);
    // Farther than a step may carry a body: it is placed there at once.
    rb->MovePosition({-20, 0});
    Frames();
    EXPECT_NEAR(PositionOf(o).x, -20.0f, 1e-4f);
}

TEST_F(BodySyncTest, ChildBodiesWriteBackWorldPlacement)
{
    GameObject* parent = Make("Parent", {10, 0});
    parent->GetTransform()->SetRotation(90.0f);
    GameObject* child = Make("Child", {0, 0}, Body::Dynamic);
    child->GetTransform()->SetParent(parent->GetTransform(), false);
    child->GetTransform()->SetLocalPosition({1, 0, 0});
    Circle(child, 0.25f, false);
    child->GetComponent<Rigidbody2D>()->SetVelocity({0, 2});
    Frames(30);
    // Started at world (10, 1), moved +1 along world y.
    const Vector2 world = PositionOf(child);
    EXPECT_NEAR(world.x, 10.0f, 1e-3f);
    EXPECT_NEAR(world.y, 2.0f, 1e-3f);
    EXPECT_NEAR(child->GetTransform()->LocalPosition().x, 2.0f, 1e-3f);
}

} // namespace
