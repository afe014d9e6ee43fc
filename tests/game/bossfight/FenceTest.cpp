// The arena fences on their own: links placed around the centre, and the
// inside test with the caller's margin.
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/bossfight/fences/CircleFenceBehavior.h"
#include "game/bossfight/fences/RectFenceBehavior.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Engine::Core::GameObject;
using Engine::Core::Vector2;
using Fernhollow::Bossfight::CircleFenceBehavior;
using Fernhollow::Bossfight::RectFenceBehavior;

// Drives the circle and rectangle fences directly, without a game scene. Each test takes a fence
// from Make, sets its size, calls Init and then SpawnFence, and reads back the link count, the
// link positions or the verdict of ValidatePosition. Sizes go in before Init, because the link
// counts checked right after it are worked out from them. The frame loop, the random state and the
// link template are engine-wide, so the fixture sets them up anew for each test.
class FenceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::Core::FrameLoop::Reset();
        // A fixed seed, so the random arena points drawn further down are the same on every run.
        Engine::Core::Random::InitState(7);
        // The name must match the one Make puts in fenceLink. The link is a bare object, since the
        // tests look only at where links stand.
        Engine::Core::Templates::Register("Test Link", [](Engine::Core::Transform* parent) {
            GameObject* link = GameObject::Create("Test Link");
            link->GetTransform()->SetParent(parent, false);
            return link;
        });
    }
    void TearDown() override { Engine::Core::FrameLoop::Reset(); }

    template <class T>
    T* Make()
    {
        // Lives until Make returns, so the link template and spacing are assigned while it is
        // held. The callers set radius, width and height after it is gone, but before Init.
        Engine::Core::World::AwakeHold hold;
        auto* fence = GameObject::Create("Fence")->AddComponent<T>();
        fence->fenceLink = Fernhollow::Pool::ObjectTemplate("Test Link");
        fence->linkDistance = 1.0f;
        return fence;
    }
};

TEST_F(FenceTest, ACircleOfRadiusFiveWithLinksOneApartStandsThirtyTwoLinksOnItsRim)
{
    auto* fence = Make<CircleFenceBehavior>();
    fence->radius = 5.0f;
    fence->Init();
    // The rim is 2 * pi * 5 = 31.4 long; at one link per unit that rounds up to 32.
    EXPECT_EQ(fence->FencePoolSize(), 32);
    fence->SpawnFence({2.0f, -1.0f});
    ASSERT_EQ(fence->LinkCount(), 32u);
    const auto links = fence->LinkPositions();
    EXPECT_NEAR(links[0].x, 2.0f, 1e-4f) << "the first link stands straight above the centre";
    EXPECT_NEAR(links[0].y, 4.0f, 1e-4f);
    for (const Vector2 p : links) {
        EXPECT_NEAR(Vector2::Distance(p, {2.0f, -1.0f}), 5.0f, 1e-4f);
    }
    // A bigger arena for one fight takes more links, and the next fight is back to the authored one.
    fence->RemoveFence();
    EXPECT_EQ(fence->LinkCount(), 0u);
    // Set before the spawn it applies to: 2 * pi * 8 = 50.3 rounds up to 51 links, more than the
    // 32 counted at Init. RemoveFence ends the override.
    fence->SetRadiusOverride(8.0f);
    fence->SpawnFence({0.0f, 0.0f});
    EXPECT_EQ(fence->LinkCount(), 51u);
    fence->RemoveFence();
    EXPECT_FLOAT_EQ(fence->Radius(), 5.0f);
}

TEST_F(FenceTest, ARectFenceLinesItsSidesFromTheLowCornersOneSpacingShortOfTheFarOnes)
{
    auto* fence = Make<RectFenceBehavior>();
    fence->width = 6.0f;
    fence->height = 4.0f;
    fence->Init();
    EXPECT_EQ(fence->HorizontalCount(), 6);
    EXPECT_EQ(fence->VerticalCount(), 4);
    // Two sides of 6 and two of 4. Each side leaves out its far end, so no side adds an extra
    // link.
    EXPECT_EQ(fence->FencePoolSize(), 20);
    fence->SpawnFence({0.0f, 0.0f});
    const auto links = fence->LinkPositions();
    ASSERT_EQ(links.size(), 20u);
    // Links come in pairs: 0 to 11 alternate top and bottom while x runs from -3 to 2, then 12 to
    // 19 alternate left and right while y runs from -2 to 1. Links 1 and 12 therefore share the
    // bottom left corner.
    EXPECT_EQ(links[0], Vector2(-3.0f, 2.0f));
    EXPECT_EQ(links[1], Vector2(-3.0f, -2.0f));
    EXPECT_EQ(links[10], Vector2(2.0f, 2.0f)) << "the last top link, one short of the right corner";
    EXPECT_EQ(links[11], Vector2(2.0f, -2.0f));
    EXPECT_EQ(links[12], Vector2(-3.0f, -2.0f)) << "the left side starts at the bottom corner";
    EXPECT_EQ(links[19], Vector2(3.0f, 1.0f));
}

struct MarginCase {
    const char* what;
    bool circle;
    Vector2 point;
    // x is kept from the left and right edges, y from the top and bottom; a circle takes the
    // larger of the two for every direction.
    Vector2 margin;
    bool inside;
};

TEST_F(FenceTest, TheInsideTestKeepsTheCallersMarginFromTheEdge)
{
    auto* circle = Make<CircleFenceBehavior>();
    circle->radius = 5.0f;
    circle->Init();
    circle->SpawnFence({0.0f, 0.0f});
    auto* rect = Make<RectFenceBehavior>();
    rect->width = 10.0f;
    rect->height = 6.0f;
    rect->Init();
    rect->SpawnFence({0.0f, 0.0f});
    // The circle's limit is 5 - 0.5 = 4.5 and is exclusive; the upward row at 4.55 would pass if
    // only the 0.3 counted there. The rectangle's limits are 5 - 0.5 = 4.5 and 3 - 0.3 = 2.7, both
    // inclusive.
    const MarginCase cases[] = {
        {"circle, the larger margin counts", true, {4.45f, 0.0f}, {0.5f, 0.3f}, true},
        {"circle, past the larger margin", true, {4.55f, 0.0f}, {0.5f, 0.3f}, false},
        {"circle, the margin counts upward too", true, {0.0f, 4.55f}, {0.5f, 0.3f}, false},
        {"circle, the rim itself is outside", true, {5.0f, 0.0f}, {0.0f, 0.0f}, false},
        {"rect, 0.5 kept sideways", false, {4.5f, 0.0f}, {0.5f, 0.3f}, true},
        {"rect, past it sideways", false, {4.6f, 0.0f}, {0.5f, 0.3f}, false},
        {"rect, 0.3 kept up and down", false, {0.0f, 2.7f}, {0.5f, 0.3f}, true},
        {"rect, past it up and down", false, {0.0f, 2.8f}, {0.5f, 0.3f}, false},
        {"rect, the edge itself counts as inside", false, {5.0f, 3.0f}, {0.0f, 0.0f}, true},
    };
    for (const MarginCase& c : cases) {
        // One branch is cast to the interface because the two fence pointers have no common type
        // of their own.
        const Fernhollow::Field::IBossFenceBehavior* fence =
            c.circle ? static_cast<const Fernhollow::Field::IBossFenceBehavior*>(circle) : rect;
        EXPECT_EQ(fence->ValidatePosition(c.point, c.margin), c.inside) << c.what;
    }
    // Random points of the arena keep the offset from its edge.
    for (int i = 0; i < 200; ++i) {
        // An offset of 1 leaves a radius of 5 - 1 = 4, and for the rectangle half sizes of 4 and
        // 2; the small extra allows for float rounding.
        EXPECT_LT(Vector2::Distance(circle->GetRandomPointInside(1.0f), {0.0f, 0.0f}), 4.0f + 1e-4f);
        const Vector2 p = rect->GetRandomPointInside(1.0f);
        EXPECT_LE(std::fabs(p.x), 4.0f + 1e-4f);
        EXPECT_LE(std::fabs(p.y), 2.0f + 1e-4f);
    }
}

} // namespace
