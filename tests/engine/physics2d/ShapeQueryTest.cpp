/*
 * Checks collider shapes against geometry worked out by hand: their bounds under transforms, which
 * points lie inside them, what a circle query returns, and the distance at which a trigger begins
 * to touch them. Point results are asked of both the collider and the world, so the two paths have
 * to agree. The touch test goes through simulated frames instead and places a probe just outside
 * and just inside the expected contact.
 */
#include "PhysicsTestScene.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

using namespace PhysicsTest;
using Engine::Core::Rect;

namespace {

class ShapeQueryTest : public PhysicsScene {};

void ExpectRect(const Rect& r, float xmin, float ymin, float xmax, float ymax)
{
    EXPECT_NEAR(r.XMin(), xmin, 1e-4f);
    EXPECT_NEAR(r.YMin(), ymin, 1e-4f);
    EXPECT_NEAR(r.XMax(), xmax, 1e-4f);
    EXPECT_NEAR(r.YMax(), ymax, 1e-4f);
}

TEST_F(ShapeQueryTest, BoundsFollowSizeOffsetScaleAndRotation)
{
    GameObject* o = Make("Shape", {2, 1});
    auto* box = o->AddComponent<BoxCollider2D>();
    box->SetSize({2, 1});
    // Centre (2, 1) with half sizes 1 and 0.5 gives x from 1 to 3 and y from 0.5 to 1.5.
    ExpectRect(box->Bounds(), 1, 0.5f, 3, 1.5f);

    box->SetOffset({1, 0});
    ExpectRect(box->Bounds(), 2, 0.5f, 4, 1.5f);

    // Rotated a quarter turn the box stands upright and its offset turns too.
    o->GetTransform()->SetRotation(90.0f);
    // The offset (1, 0) turns into (0, 1), which puts the centre at (2, 2), and the half sizes
    // swap to 0.5 and 1.
    ExpectRect(box->Bounds(), 1.5f, 1, 2.5f, 3);

    // A flipped object mirrors the offset; sizes stay positive.
    o->GetTransform()->SetRotation(0.0f);
    o->GetTransform()->SetLocalScale({-2, 1, 1});
    // The offset becomes -2, so the centre is at x = 0, and the width doubles to 4: x runs from -2
    // to 2.
    ExpectRect(box->Bounds(), -2, 0.5f, 2, 1.5f);

    // A circle takes the larger scale axis.
    GameObject* c = Make("Circle", {0, 0});
    c->GetTransform()->SetLocalScale({2, -3, 1});
    auto* circle = c->AddComponent<CircleCollider2D>();
    circle->SetRadius(0.5f);
    // The scale counts by magnitude, so -3 beats 2 and the radius is 0.5 * 3 = 1.5.
    ExpectRect(circle->Bounds(), -1.5f, -1.5f, 1.5f, 1.5f);

    GameObject* k = Make("Capsule", {0, 0});
    auto* capsule = k->AddComponent<CapsuleCollider2D>();
    capsule->SetSize({1, 3});
    ExpectRect(capsule->Bounds(), -0.5f, -1.5f, 0.5f, 1.5f);
    capsule->SetDirection(CapsuleDirection2D::Horizontal);
    capsule->SetSize({3, 1});
    ExpectRect(capsule->Bounds(), -1.5f, -0.5f, 1.5f, 0.5f);
}

TEST_F(ShapeQueryTest, PointsInsideFollowTheTrueOutline)
{
    GameObject* b = Make("Box", {0, 0});
    auto* box = b->AddComponent<BoxCollider2D>();
    box->SetSize({2, 1});
    GameObject* k = Make("Capsule", {10, 0});
    auto* capsule = k->AddComponent<CapsuleCollider2D>();
    capsule->SetSize({1, 3}); // radius 0.5, cap centres at y = +-1
    GameObject* c = Make("Circle", {20, 0});
    auto* circle = c->AddComponent<CircleCollider2D>();
    circle->SetRadius(1.0f);

    struct Case {
        const Collider2D* collider;
        Vector2 point;
        bool inside;
    };
    // Points sit close to the outline on either side. For the capsule, (10.3, 1.3) is 0.42 from
    // the cap centre (10, 1) and so inside the 0.5 radius, while (10.45, 1.4) is 0.60 away and
    // outside. For the circle, an offset of 0.7 on both axes is 0.99 from the centre and 0.72 is
    // 1.02.
    const Case cases[] = {
        {box, {0.99f, 0.49f}, true},
        {box, {1.01f, 0.0f}, false},
        {box, {0.0f, 0.51f}, false},
        // The corner of the capsule's bounding box is outside its rounded end.
        {capsule, {10.3f, 1.3f}, true},
        {capsule, {10.45f, 1.4f}, false},
        {capsule, {10.49f, 0.0f}, true},
        {capsule, {10.0f, 1.49f}, true},
        {capsule, {10.0f, 1.52f}, false},
        {circle, {20.7f, 0.7f}, true},
        {circle, {20.72f, 0.72f}, false},
    };
    // No frame runs in this test, so the transforms are synced by hand before the world is
    // queried.
    Physics2D::SyncTransforms();
    for (const Case& t : cases) {
        SCOPED_TRACE(testing::Message() << t.collider->GetGameObject()->Name() << " at " << t.point.x << ", "
                                        << t.point.y);
        EXPECT_EQ(t.collider->OverlapPoint(t.point), t.inside);
        // The world query agrees with the shape.
        const auto hits = Physics2D::OverlapPoint(t.point);
        // The shapes stand ten units apart, so a point can hit one of them at most.
        EXPECT_EQ(hits.size() == 1 && hits[0] == t.collider, t.inside);
    }
}

TEST_F(ShapeQueryTest, OverlapCircleFiltersByLayerAndSortsById)
{
    constexpr int ENEMY = 7;
    constexpr int DROP = 12;
    Physics2D::SetLayerName(ENEMY, "Enemy");
    Physics2D::SetLayerName(DROP, "Drop");
    EXPECT_EQ(Physics2D::NameToLayer("Enemy"), ENEMY);
    EXPECT_EQ(Physics2D::NameToLayer("Nothing"), -1);
    EXPECT_EQ(Physics2D::LayerName(DROP), "Drop");

    std::vector<Collider2D*> enemies;
    std::vector<Collider2D*> drops;
    // Created far to near so id order differs from distance order.
    for (int i = 4; i >= 0; --i) {
        GameObject* e = Make("Enemy", {static_cast<float>(i), 0}, Body::Dynamic);
        e->SetLayer(ENEMY);
        // Index 0 is the enemy at x = 4 and index 4 the one at x = 0; the drops are stored the
        // same way.
        enemies.push_back(Circle(e, 0.25f, false));
        GameObject* d = Make("Drop", {static_cast<float>(i), 1});
        d->SetLayer(DROP);
        drops.push_back(Circle(d, 0.25f, true));
    }
    Frames();

    // Reaches the enemies at x = 0, 1, 2 (2 just touches by 0.05) and the drop above 0 and 1.
    const Vector2 center{0, 0};
    const float radius = 1.8f;
    // ElementsAre checks order too: creation order puts x = 2 first, where sorting by distance
    // would put x = 0 first.
    EXPECT_THAT(Physics2D::OverlapCircle(center, radius, Physics2D::GetMask({"Enemy"})),
                ::testing::ElementsAre(enemies[2], enemies[3], enemies[4]));
    // The drop at (1, 1) has its near edge 1.16 from the centre, within 1.8; the one at (2, 1) has
    // it at 1.99 and is missed.
    EXPECT_THAT(Physics2D::OverlapCircle(center, radius, Physics2D::GetMask({"Drop"})),
                ::testing::ElementsAre(drops[3], drops[4]));
    EXPECT_EQ(Physics2D::OverlapCircle(center, radius).size(), 5u);
    // A zero mask selects no layer, unlike leaving the mask out, which found both layers above.
    EXPECT_TRUE(Physics2D::OverlapCircle(center, radius, 0u).empty());
    // An unknown name adds no bit rather than spoiling the mask: bits 7 and 12 give 128 + 4096 =
    // 4224.
    EXPECT_EQ(Physics2D::GetMask({"Enemy", "Drop", "Nothing"}), (1u << ENEMY) | (1u << DROP));
}

TEST_F(ShapeQueryTest, BoxesAndCapsulesTouchAsTheirOutlinesSay)
{
    // A trigger probe swept toward each shape: the enter must come exactly
    // when the outlines meet (1e-2 either side).
    struct Case {
        const char* name;
        std::function<void(GameObject*)> addShape;
        Vector2 direction; // probe comes from far away along this direction
        // Zero marks a case whose distance is not given here but solved for in the loop below.
        float contactDistance; // centre distance at which they touch
    };
    const float r = 0.25f;
    const Case cases[] = {
        {"box side",
         [](GameObject* o) {
             o->AddComponent<BoxCollider2D>()->SetSize({2, 1});
         },
         {1, 0},
         1.0f + r},
        {"box top",
         [](GameObject* o) {
             o->AddComponent<BoxCollider2D>()->SetSize({2, 1});
         },
         {0, 1},
         0.5f + r},
        {"box corner",
         [](GameObject* o) {
             // On the diagonal the nearest point of the box is its corner (1, 1), so contact comes
             // at 1.41 + 0.25 = 1.66.
             o->AddComponent<BoxCollider2D>()->SetSize({2, 2});
         },
         Vector2{1, 1}.Normalized(), std::sqrt(2.0f) + r},
        {"capsule end",
         [](GameObject* o) {
             o->AddComponent<CapsuleCollider2D>()->SetSize({1, 3});
         },
         {0, 1},
         1.5f + r},
        {"capsule side",
         [](GameObject* o) {
             o->AddComponent<CapsuleCollider2D>()->SetSize({1, 3});
         },
         {1, 0},
         0.5f + r},
        {"capsule shoulder",
         [](GameObject* o) {
             o->AddComponent<CapsuleCollider2D>()->SetSize({1, 3});
         },
         Vector2{1, 3}.Normalized(), 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case puts its shape at the origin, so each starts from a reset scene. The log is
        // the fixture's own and is emptied separately.
        Engine::Core::FrameLoop::Reset();
        Engine::Time::Clock::SetFixedDeltaTime(DT);
        log.clear();
        GameObject* shape = Make("Shape", {0, 0});
        c.addShape(shape);
        GameObject* probe = Make("Probe", c.direction * 10.0f, Body::Kinematic);
        Circle(probe, r, true);
        TriggerProbe* p = Probe(probe);
        float contact = c.contactDistance;
        // An exact comparison works because the marker is the literal 0.0f from the table, not a
        // computed value.
        if (contact == 0.0f) {
            // Toward the rounded end: find where the probe's distance to the
            // capsule's core segment (0, -1)..(0, 1) equals 0.5 + r.
            auto gap = [&](float t) {
                const Vector2 p = c.direction * t;
                // Clamping y to the core segment gives its closest point, as the segment lies on
                // the y axis.
                const Vector2 nearest{0.0f, std::clamp(p.y, -1.0f, 1.0f)};
                return Vector2::Distance(p, nearest) - (0.5f + r);
            };
            // Bisection needs the contact between the two ends: at 0 the gap is -0.75, and at 10
            // it is well above zero. Each round keeps the half where the sign changes, and 60
            // halvings go past what a float can resolve.
            float lo = 0.0f;
            float hi = 10.0f;
            for (int i = 0; i < 60; ++i) {
                const float mid = 0.5f * (lo + hi);
                (gap(mid) > 0.0f ? hi : lo) = mid;
            }
            contact = lo;
            // Above y = 1 the nearest core point is the cap centre. The solution is about 1.63
            // along the direction, at y = 1.55; at or below 1 the case would be testing the
            // straight side again.
            ASSERT_GT(c.direction.y * contact, 1.0f) << "the contact must be on the rounded end";
        }
        // The probe is moved here before the first frame runs, so the first step already sees it
        // 0.01 short of contact.
        MoveTo(probe, c.direction * (contact + 0.01f));
        Frames();
        EXPECT_EQ(p->enters, 0) << "still apart";
        MoveTo(probe, c.direction * (contact - 0.01f));
        Frames();
        // Exactly one enter is expected: the earlier frame must have reported none, and this one
        // must not report the pair twice.
        EXPECT_EQ(p->enters, 1) << "just touching";
    }
}

} // namespace
