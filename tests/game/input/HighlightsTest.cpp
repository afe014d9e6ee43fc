/*
 * Checks how a pair of pooled arrows marks the selected UI button: where they stand, when they are
 * hidden by scale and when they go back to the pool. A test usually puts the manager in an input
 * mode through scripted devices, selects a button through the event system, then reads the pool,
 * the arrows' screen corners and the button's highlight state. Selection shows at once, while a
 * moved button or a device change needs a frame first. The last two tests cover the built-in
 * arrow's sprite and the shipped art itself.
 */
#include "UiSceneFixture.h"

#include "engine/input/Gamepad.h"
#include "engine/input/Key.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/input/HighlightsParentBehavior.h"
#include "game/run/GameScenes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using Engine::Core::Vector2;
using Engine::Core::Vector3;
using Engine::Input::Gamepad;
using Engine::Input::Key;
using Engine::UI::Button;
using Engine::UI::RectTransform;
using Fernhollow::Input::HighlightableButtonUI;
using Fernhollow::Input::HighlightsParentBehavior;
using Fernhollow::Input::InputType;
using Fernhollow::Input::Testing::UiSceneFixture;

namespace {

// Tolerance in screen units for edges and centres computed in floating point.
constexpr float EPS = 1e-3f;

struct Span {
    float xMin;
    float xMax;
    float y;
};

// Where an arrow covers the screen horizontally, and its vertical centre.
Span ScreenSpan(const RectTransform& arrow)
{
    // Takes the extremes over the corners instead of trusting their order, because the right arrow
    // has a negative x scale, which swaps its left and right corners.
    const auto corners = arrow.GetWorldCorners();
    float xMin = corners[0].x, xMax = corners[0].x, yMin = corners[0].y, yMax = corners[0].y;
    for (const Vector3& c : corners) {
        xMin = std::min(xMin, c.x);
        xMax = std::max(xMax, c.x);
        yMin = std::min(yMin, c.y);
        yMax = std::max(yMax, c.y);
    }
    return {xMin, xMax, (yMin + yMax) * 0.5f};
}

using InputManagerFixtureForArt = Fernhollow::Input::Testing::InputManagerFixture;

// Buttons A (screen centre (250, 400)) and B (centre (550, 200)), each 200 x 80.
class HighlightsTest : public UiSceneFixture {
protected:
    // Start sets manager, so it has to run before Highlights is read from it. On the 800 x 600
    // test screen the centre is (400, 300), so A's offset of (-150, 100) puts it at (250, 400).
    void SetUp() override
    {
        UiSceneFixture::SetUp();
        Start();
        StartUi();
        a = CreateButton("A", {-150.0f, 100.0f});
        b = CreateButton("B", {150.0f, -100.0f});
        highlights = manager->Highlights();
        Frames();
    }

    // Gives the press and the release a frame of their own, so Tab is up again when the test goes
    // on in keyboard mode.
    void UseKeyboard()
    {
        script->PressKey(Key::Tab);
        Frames();
        script->ReleaseKey(Key::Tab);
        Frames();
        ASSERT_EQ(Mode(), InputType::Keyboard);
    }

    void Select(Button* button) { eventSystem->SetSelectedGameObject(button ? button->GetGameObject() : nullptr); }
    static HighlightableButtonUI* Ui(Button* button) { return button->GetComponent<HighlightableButtonUI>(); }

    // The arrows hang outside the button's left and right edges at its middle height.
    void ExpectArrowsBeside(float left, float right, float y)
    {
        ASSERT_NE(highlights->LeftArrow(), nullptr);
        ASSERT_NE(highlights->RightArrow(), nullptr);
        const Span l = ScreenSpan(*highlights->LeftArrow());
        const Span r = ScreenSpan(*highlights->RightArrow());
        // For A, which spans x 150 to 350, the left arrow must cover 114 to 150 and the right one
        // 350 to 386. The 36 is the width of the arrow art.
        EXPECT_NEAR(l.xMax, left, EPS);
        EXPECT_NEAR(l.xMin, left - 36.0f, EPS);
        EXPECT_NEAR(l.y, y, EPS);
        EXPECT_NEAR(r.xMin, right, EPS);
        EXPECT_NEAR(r.xMax, right + 36.0f, EPS);
        EXPECT_NEAR(r.y, y, EPS);
    }

    void ExpectScales(Vector3 left, Vector3 right)
    {
        ASSERT_NE(highlights->LeftArrow(), nullptr);
        EXPECT_EQ(highlights->LeftArrow()->LocalScale(), left);
        EXPECT_EQ(highlights->RightArrow()->LocalScale(), right);
    }

    // Counts arrows whose game object is switched on and skips pool entries that no longer exist.
    // Scale plays no part, so an arrow hidden by a zero scale still counts.
    int ActiveArrows() const
    {
        int active = 0;
        for (const auto& arrow : highlights->ArrowPool()->Entities()) {
            active += arrow && arrow->GetGameObject()->ActiveSelf() ? 1 : 0;
        }
        return active;
    }

    Button* a = nullptr;
    Button* b = nullptr;
    HighlightsParentBehavior* highlights = nullptr;
};

TEST_F(HighlightsTest, SelectedButtonGetsAnArrowOnEachSide)
{
    ASSERT_NE(highlights, nullptr);
    // The pool already holds its pair before anything is selected, with both switched off.
    EXPECT_EQ(highlights->ArrowPool()->Count(), 2u);
    EXPECT_EQ(ActiveArrows(), 0);
    UseKeyboard();

    Select(a);
    EXPECT_TRUE(Ui(a)->IsHighlighted());
    EXPECT_EQ(highlights->HighlightedButton(), Ui(a));
    EXPECT_EQ(ActiveArrows(), 2);
    ExpectScales({1, 1, 1}, {-1, 1, 1});
    ExpectArrowsBeside(150.0f, 350.0f, 400.0f);
    // Handed back to the arrow component, not left on the button.
    EXPECT_EQ(highlights->LeftArrow()->Parent(), highlights->GetTransform());
    EXPECT_EQ(highlights->RightArrow()->Parent(), highlights->GetTransform());
    // The saved position is the one the arrows were placed for, so it must match the button right
    // after selection.
    EXPECT_EQ(Ui(a)->SavedPosition(), a->GetTransform()->Position());

    // Moving on to B takes the same two arrows along.
    Select(b);
    EXPECT_FALSE(Ui(a)->IsHighlighted());
    EXPECT_TRUE(Ui(b)->IsHighlighted());
    EXPECT_EQ(highlights->ArrowPool()->Count(), 2u);
    EXPECT_EQ(ActiveArrows(), 2);
    ExpectArrowsBeside(450.0f, 650.0f, 200.0f);

    // Clearing the selection releases the pair: the arrow pointers become null and the arrows are
    // switched off in the pool.
    Select(nullptr);
    EXPECT_FALSE(Ui(b)->IsHighlighted());
    EXPECT_EQ(highlights->HighlightedButton(), nullptr);
    EXPECT_EQ(highlights->LeftArrow(), nullptr);
    EXPECT_EQ(ActiveArrows(), 0);
}

// Invisible in joystick mode, back (the right one mirrored) as soon as the
// mode leaves it, with no new selection.
TEST_F(HighlightsTest, ArrowsFollowTheInputMode)
{
    const int pad = script->PlugGamepad();
    Frames();
    script->PressButton(pad, Gamepad::Button::South);
    Frames();
    ASSERT_EQ(Mode(), InputType::Gamepad);
    Select(a);
    ExpectScales({1, 1, 1}, {-1, 1, 1});

    // With the pad gone the mode falls back to joystick. The button stays highlighted and keeps
    // its arrows, which are hidden by a zero scale and not handed back.
    script->UnplugGamepad(pad);
    Frames();
    ASSERT_EQ(Mode(), InputType::UIJoystick);
    EXPECT_TRUE(Ui(a)->IsHighlighted());
    ExpectScales({0, 0, 0}, {0, 0, 0});

    script->PressKey(Key::DownArrow);
    Frames();
    ASSERT_EQ(Mode(), InputType::Keyboard);
    ExpectScales({1, 1, 1}, {-1, 1, 1});
    ExpectArrowsBeside(150.0f, 350.0f, 400.0f);
}

TEST_F(HighlightsTest, SelectingInJoystickModePlacesHiddenArrows)
{
    // Joystick is the mode right after start, so no device input is needed here.
    ASSERT_EQ(Mode(), InputType::UIJoystick);
    Select(a);
    EXPECT_TRUE(Ui(a)->IsHighlighted());
    ExpectScales({0, 0, 0}, {0, 0, 0});
    UseKeyboard();
    ExpectArrowsBeside(150.0f, 350.0f, 400.0f);
}

TEST_F(HighlightsTest, AMovingButtonTakesItsArrowsAlongNextFrame)
{
    UseKeyboard();
    Select(a);
    // The new offset (-110, 70) puts the centre at (290, 370), so after a frame the button's edges
    // are expected at 190 and 390.
    a->GetComponent<RectTransform>()->SetAnchoredPosition({-150.0f + 40.0f, 100.0f - 30.0f});
    ExpectArrowsBeside(150.0f, 350.0f, 400.0f); // not yet
    Frames();
    ExpectArrowsBeside(190.0f, 390.0f, 370.0f);
    EXPECT_EQ(Ui(a)->SavedPosition(), a->GetTransform()->Position());

    // Movement below the threshold is ignored.
    a->GetComponent<RectTransform>()->SetAnchoredPosition({-110.0f + 1e-6f, 70.0f});
    Frames();
    ExpectArrowsBeside(190.0f, 390.0f, 370.0f);
}

TEST_F(HighlightsTest, ADisabledOrDestroyedButtonGivesItsArrowsBack)
{
    UseKeyboard();
    Select(a);
    // Switching the object off releases the arrows within the call, so no frame is run before the
    // checks.
    a->GetGameObject()->SetActive(false);
    EXPECT_FALSE(Ui(a)->IsHighlighted());
    EXPECT_EQ(highlights->HighlightedButton(), nullptr);
    EXPECT_EQ(ActiveArrows(), 0);

    // A button that goes away with its scene leaves the arrows in the pool.
    Select(b);
    // A frame follows the Destroy call, so the checks see the state once the removal has been
    // carried out.
    Engine::Core::Destroy(b->GetGameObject());
    Frames();
    EXPECT_EQ(highlights->HighlightedButton(), nullptr);
    EXPECT_EQ(highlights->ArrowPool()->Count(), 2u);
    EXPECT_EQ(ActiveArrows(), 0);
    for (const auto& arrow : highlights->ArrowPool()->Entities()) {
        EXPECT_TRUE(arrow);
    }

    // The button works again after being switched off, and the pool still holds two arrows because
    // the old pair is reused.
    a->GetGameObject()->SetActive(true);
    Select(a);
    EXPECT_EQ(highlights->ArrowPool()->Count(), 2u);
    ExpectArrowsBeside(150.0f, 350.0f, 400.0f);
}

TEST_F(HighlightsTest, AButtonWhoseButtonIsOffGetsNoArrows)
{
    UseKeyboard();
    // Just the Button component is off here; its game object stays active. Selecting it still
    // records the saved position, though no arrows are taken.
    a->SetEnabled(false);
    Select(a);
    EXPECT_FALSE(Ui(a)->IsHighlighted());
    EXPECT_EQ(ActiveArrows(), 0);
    EXPECT_EQ(Ui(a)->SavedPosition(), a->GetTransform()->Position());
}

// With the game's content folder known, the built-in arrow shows the shipped art.
TEST_F(InputManagerFixtureForArt, BuiltInArrowUsesTheShippedSprite)
{
    // The content folder is registered before Start, because the pool is already filled when Start
    // returns and its arrows are inspected without running a frame.
    Fernhollow::GameScenes::RegisterAll(FERNHOLLOW_CONTENT_DIR);
    Start();
    const auto* highlights = manager->Highlights();
    ASSERT_NE(highlights, nullptr);
    ASSERT_EQ(highlights->ArrowPool()->Count(), 2u);
    for (const auto& arrow : highlights->ArrowPool()->Entities()) {
        const auto* image = arrow->GetComponent<Engine::UI::Image>();
        ASSERT_NE(image, nullptr);
        ASSERT_NE(image->GetSprite(), nullptr);
        EXPECT_EQ(image->GetSprite()->name, HighlightsParentBehavior::ARROW_SPRITE);
        // The arrow must not be a raycast target, so that it does not catch pointer hits meant for
        // the UI around it.
        EXPECT_FALSE(image->RaycastTarget());
    }
}

// The shipped arrow art: a right-pointing wedge (the left arrow points at the
// button; the right one is its mirror), transparent around it.
TEST(SelectionArrowArtTest, PointsRight)
{
    const auto image = Engine::Render::Image::Load(std::string(FERNHOLLOW_CONTENT_DIR) + "/input/selection_arrow.svg");
    ASSERT_EQ(image.Width(), 36);
    ASSERT_EQ(image.Height(), 48);
    // The threshold of 0.9 asks for solid pixels, so a faint, partly covered edge pixel does not
    // count as body.
    auto opaque = [&](int x, int y) { return image.ColorAt(x, y).a > 0.9f; };
    EXPECT_TRUE(opaque(10, 24));
    EXPECT_TRUE(opaque(28, 24)); // the tip, at mid height
    EXPECT_FALSE(opaque(30, 5)); // no body at the right-hand corners
    EXPECT_FALSE(opaque(30, 42));
    EXPECT_TRUE(opaque(8, 6)); // the flat back on the left
    EXPECT_TRUE(opaque(8, 41));
}

} // namespace
