/*
 * Exercises a vertical scroll view through simulated wheel, drag and click input, and through its
 * normalised position. The fixture builds a 600 tall list with six button rows inside a 200 tall
 * viewport, which leaves 400 units hidden, and then runs one frame. Tests feed pointer samples to
 * the event system and read the result from the content's anchored position, where a larger y
 * means the list has moved up and lower rows show.
 */
#include "UITestSupport.h"

#include "engine/time/Clock.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

namespace Engine::UI::Testing {
namespace {

class ScrollRectTest : public UITest {
protected:
    void SetUp() override
    {
        UITest::SetUp();
        es = MakeEventSystem();
        canvas = MakeCanvas();
        // A 200 x 200 viewport showing the top of a 600 tall list.
        viewport = MakeRect(canvas->GetTransform(), "Viewport", {0, 0}, {200, 200});
        // The content has no graphic of its own, so this image is what a pointer hits in the gaps
        // between rows. The wheel tests at {0, 0} depend on it, because row 0 ends at y 5 and row
        // 1 starts at y -5.
        viewport->GetGameObject()->AddComponent<Image>();
        viewport->GetGameObject()->AddComponent<RectMask2D>();
        content = RectTransform::Create("Content", viewport);
        // Anchored to the viewport's top edge and stretched across its width, so a width delta of
        // 0 means as wide as the viewport.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 600});
        content->SetAnchoredPosition({0, 0});
        for (int i = 0; i < 6; ++i) {
            rows[i] = MakeButton(content, "Row" + std::to_string(i), {0, 0}, {180, 90});
            RectTransform* r = static_cast<RectTransform*>(rows[i]->GetTransform());
            // Replaces the centred anchors from MakeButton, so the position has to be set again
            // afterwards. Measured from the content's top, row 1 sits at -150, which is 50 below
            // the viewport's centre.
            r->SetAnchors({0.5f, 1}, {0.5f, 1});
            r->SetAnchoredPosition({0, -50.0f - 100.0f * i});
        }
        scroll = viewport->GetGameObject()->AddComponent<ScrollRect>();
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        scroll->SetScrollSensitivity(30);
        scroll->SetMovementType(ScrollRect::MovementType::Clamped);
        RunFrames(1);
    }

    // Sends a sample with no press, so it can only scroll. Positive notches go towards the top of
    // the list, negative ones towards its end.
    void Wheel(Vector2 at, float notches)
    {
        PointerSample s;
        s.pointerId = EventSystem::MOUSE_POINTER_ID;
        s.position = at;
        s.scroll = {0, notches};
        es->ProcessPointer(s);
    }

    EventSystem* es = nullptr;
    Canvas* canvas = nullptr;
    RectTransform* viewport = nullptr;
    RectTransform* content = nullptr;
    Button* rows[6] = {};
    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollRectTest, WheelMovesTheContentBySensitivityPerNotch)
{
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f) << "starts at the top";
    // Over a row inside the content: the wheel event bubbles up to the scroll view.
    Wheel(ScreenAt({0, 50}), -1.0f); // turned towards the user: look further down
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 30.0f);
    // One notch hides 30 of the 400 scrollable units, so the position falls from 1 to 0.925.
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f - 30.0f / 400.0f, 1e-5f);
    Wheel(ScreenAt({0, 50}), -2.0f);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 90.0f);
    Wheel(ScreenAt({0, 50}), 1.0f);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 60.0f);
    // Outside the viewport nothing scrolls.
    Wheel(ScreenAt({300, 0}), -1.0f);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 60.0f);
    // The rows moved with their content: the third row is now 60 higher.
    EXPECT_NEAR(rows[2]->GetTransform()->Position().y, 300 + 100 - 250 + 60, 1e-3f);
}

TEST_F(ScrollRectTest, ClampedMovementStopsAtBothEnds)
{
    Wheel(ScreenAt({0, 0}), 3.0f);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0.0f);
    // A hundred notches ask for 3000 units, but the content stops at 600 - 200 = 400.
    Wheel(ScreenAt({0, 0}), -100.0f);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 400.0f);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.0f);
}

TEST_F(ScrollRectTest, ElasticMovementSpringsBackOverRealTime)
{
    scroll->SetMovementType(ScrollRect::MovementType::Elastic);
    Wheel(ScreenAt({0, 0}), 2.0f); // past the top
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, -60.0f);
    Time::Clock::SetTimeScale(0.0f); // paused game: the list still settles
    RunFrames(2);
    const float midway = content->AnchoredPosition().y;
    EXPECT_GT(midway, -60.0f);
    EXPECT_LT(midway, 0.0f);
    RunFrames(60);
    EXPECT_NEAR(content->AnchoredPosition().y, 0.0f, 0.01f);
    // The time scale is set through a static call, so it is put back for later tests. The checks
    // above are non-fatal, so a failed one still reaches this line.
    Time::Clock::SetTimeScale(1.0f);
}

TEST_F(ScrollRectTest, NormalisedPositionMapsOntoTheHiddenPart)
{
    std::vector<Vector2> changes;
    scroll->OnValueChanged().Subscribe([&](Vector2 v) { changes.push_back(v); });
    scroll->SetVerticalNormalizedPosition(0.25f);
    // The position counts from the bottom, so 0.25 leaves (1 - 0.25) * 400 = 300 units scrolled
    // past the top.
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 300.0f);
    scroll->SetVerticalNormalizedPosition(1.0f);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0.0f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    RunFrames(1);
    ASSERT_EQ(changes.size(), 1u) << "reported once, in the frame's late step";
    EXPECT_FLOAT_EQ(changes[0].y, 0.5f);
}

TEST_F(ScrollRectTest, DraggingMovesTheContentWithThePointerAndCancelsTheRowClick)
{
    int clicks = 0;
    rows[1]->OnClick().Subscribe([&] { ++clicks; });
    const Vector2 start = ScreenAt({0, -50}); // on row 1
    Press(*es, start);
    Hover(*es, start + Vector2{0, 20}, true);
    Hover(*es, start + Vector2{0, 70}, true);
    // The content has moved the full 70 from the press point, including the first 20.
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 70.0f);
    // Row 1 has followed the pointer, so the release still lands on it. Without the drag
    // cancelling the press, this would count as a click.
    Release(*es, start + Vector2{0, 70});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(scroll->IsDragging());
    // A tap on the row without moving still clicks it (it is now 70 higher).
    Click(*es, ScreenAt({0, 20}));
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace Engine::UI::Testing
