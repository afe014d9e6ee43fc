/*
 * Moves an object frame by frame and checks the ribbon that its trail renderer leaves behind.
 * MakeTrail builds the object with a uniform green trail, Sweep walks it along x and renders at
 * each stop, and the latest picture stays in the fixture for the checks. Points are gathered and
 * expire as frames pass, so moving the object without rendering would leave no path.
 */
#include "RenderFixture.h"

#include "engine/render/TrailRenderer.h"

namespace RenderTest {

class TrailRendererTest : public RenderFixture {
protected:
    Render::TrailRenderer* MakeTrail(Vector3 start)
    {
        Core::GameObject* go = Core::GameObject::Create("projectile");
        // Placed before the trail is added, so the component never sees the object at the origin.
        go->GetTransform()->SetPosition(start);
        auto* trail = go->AddComponent<Render::TrailRenderer>();
        trail->SetTime(0.5f);
        trail->SetStartWidth(0.6f);
        // Equal widths and colours at both ends make the ribbon look the same along its length,
        // whatever the age of a point.
        trail->SetEndWidth(0.6f);
        trail->SetStartColor(Color::Green());
        trail->SetEndColor(Color::Green());
        return trail;
    }
    // Moves the object along x, one frame per step.
    void Sweep(Render::TrailRenderer* trail, float fromX, float toX, int steps)
    {
        // Both ends are included, so 12 steps render 13 frames, 0.5 units apart from -3 to 3. The
        // steps must be at least 1, as they are the divisor.
        for (int i = 0; i <= steps; ++i) {
            const float x = fromX + (toX - fromX) * static_cast<float>(i) / static_cast<float>(steps);
            trail->GetTransform()->SetPosition({x, 0, 0});
            last = Frame();
        }
    }
    Render::Image last;
};

TEST_F(TrailRendererTest, RibbonFollowsThePathThenFadesAfterItsTime)
{
    auto* trail = MakeTrail({-3, 0, 0});
    Sweep(trail, -3.0f, 3.0f, 12); // 0.2 s at 60 fps, inside the 0.5 s life
    EXPECT_GT(trail->PositionCount(), 5);
    for (float x : {-2.5f, -1.0f, 0.0f, 1.5f, 2.8f}) {
        EXPECT_TRUE(Near(At(last, {x, 0, 0}), Color::Green())) << "x " << x << " " << Describe(At(last, {x, 0, 0}));
    }
    // Width 0.6: 0.2 off the line is inside, 0.5 outside.
    EXPECT_TRUE(Near(At(last, {0, 0.2f, 0}), Color::Green()));
    EXPECT_TRUE(Near(At(last, {0, 0.5f, 0}), BACKGROUND));
    EXPECT_TRUE(trail->IsVisible());

    // Standing still for longer than the trail's time: only the head remains.
    for (int i = 0; i < 40; ++i) {
        last = Frame();
    }
    EXPECT_LE(trail->PositionCount(), 1);
    EXPECT_TRUE(Near(At(last, {-1.0f, 0, 0}), BACKGROUND));
}

TEST_F(TrailRendererTest, ColourAndWidthRunFromHeadToTail)
{
    auto* trail = MakeTrail({-4, 0, 0});
    trail->SetStartColor(Color::Red());
    trail->SetEndColor(Color::Blue());
    trail->SetStartWidth(1.0f);
    trail->SetEndWidth(0.1f);
    // Long enough that no point expires during the sweep, so the tail end is still there to probe.
    trail->SetTime(10.0f);
    Sweep(trail, -4.0f, 4.0f, 16);
    const Color head = At(last, {3.6f, 0, 0});
    const Color tail = At(last, {-3.6f, 0, 0});
    EXPECT_GT(head.r, 0.8f) << Describe(head);
    EXPECT_GT(tail.b, 0.8f) << Describe(tail);
    // Near the head the ribbon is almost 1 wide and reaches nearly 0.5 from the line, so 0.4 is
    // inside. Near the tail it reaches less than 0.1.
    EXPECT_TRUE(Near(At(last, {3.6f, 0.4f, 0}), At(last, {3.6f, 0, 0}), 0.1f)) << "wide at the head";
    EXPECT_TRUE(Near(At(last, {-3.6f, 0.4f, 0}), BACKGROUND)) << "narrow at the tail";
}

TEST_F(TrailRendererTest, ClearForgetsThePath)
{
    auto* trail = MakeTrail({-3, 0, 0});
    Sweep(trail, -3.0f, 0.0f, 6);
    trail->Clear();
    // The count drops at once, without waiting for a frame.
    EXPECT_EQ(trail->PositionCount(), 0);
    // A pooled projectile reappearing elsewhere draws no streak back to where it was.
    trail->GetTransform()->SetPosition({3, 3, 0});
    last = Frame();
    EXPECT_TRUE(Near(At(last, {-1.5f, 0, 0}), BACKGROUND));
    // (0, 1.5) is halfway between the old start (-3, 0) and the new place (3, 3), where a streak
    // joining them would pass.
    EXPECT_TRUE(Near(At(last, {0, 1.5f, 0}), BACKGROUND));
}

TEST_F(TrailRendererTest, NotEmittingAddsNoPoints)
{
    auto* trail = MakeTrail({-3, 0, 0});
    // Switched off before the first frame, so not even a starting point is recorded.
    trail->SetEmitting(false);
    Sweep(trail, -3.0f, 3.0f, 10);
    EXPECT_EQ(trail->PositionCount(), 0);
    EXPECT_TRUE(Near(At(last, {0, 0, 0}), BACKGROUND));
}

} // namespace RenderTest
