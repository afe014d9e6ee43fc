/*
 * Tests the gold display of the main menu: a label that lays itself out around its number, the
 * indicator that follows the gold record, and its button that pays 50 gold for a watched video.
 * The layout tests build a small canvas of their own, while the rest drive the real menu with
 * scripted input. A request runs from the click through a loading view and the simulated video to
 * the reward, so these tests step frames and wait with a limit at each stage. They cover the ways
 * a request can end: watched, skipped, failed to load, no service to answer, or the menu gone
 * meanwhile.
 */
#include "game/menu/MenuTestSupport.h"

#include "engine/platform/AdsSimulationOverlay.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/currencies/CurrencyScreenIndicatorBehavior.h"
#include "game/ui/ScalingLabelBehavior.h"
#include "game/ui/UIKit.h"
#include "game/ui/menu/LobbyWindowBehavior.h"
#include "game/ui/menu/SettingsWindowBehavior.h"

#include <functional>

#include <cmath>

namespace {

using namespace MenuTesting;
using Engine::UI::RectTransform;
using Fernhollow::Currencies::CurrencyScreenIndicatorBehavior;
using Fernhollow::UI::ScalingLabelBehavior;
using Align = ScalingLabelBehavior::AligmentType;

// Horizontal edges in the holder's units, measured from its anchor at 0, together with the label's
// width.
struct Placement {
    float iconLeft, iconRight, labelLeft, labelRight, labelWidth;
};

// Takes the anchored position as the centre and goes half a width to either side. As authored, the
// icon covers -110 to -50 and the label -10 to 90, which leaves the gap of 40.
Placement Measure(const ScalingLabelBehavior& scaling)
{
    const RectTransform* icon = scaling.icon->GetRectTransform();
    const RectTransform* label = scaling.label->GetRectTransform();
    const float i = icon->GetRect().width;
    const float l = label->GetRect().width;
    return {icon->AnchoredPosition().x - i / 2.0f, icon->AnchoredPosition().x + i / 2.0f,
            label->AnchoredPosition().x - l / 2.0f, label->AnchoredPosition().x + l / 2.0f, l};
}

class ScalingLabelTest : public MenuFixture {
protected:
    // Icon 60 wide at x -80, label 100 wide at x 40: a 40 unit gap between them.
    ScalingLabelBehavior* Build(Align alignment)
    {
        // Lives until the return, so icon, label and alignment are all set before the hold ends.
        Engine::Core::World::AwakeHold hold;
        RectTransform* root = RectTransform::Create("Canvas");
        root->GetGameObject()->AddComponent<Engine::UI::Canvas>();
        RectTransform* holder = Fernhollow::UI::UIKit::Rect(root, "Amount", {0.0f, 0.0f}, {400.0f, 100.0f});
        // The heights 7 and -3 differ from each other and from 0, so a layout that touched the
        // vertical positions would be noticed.
        RectTransform* iconRect = Fernhollow::UI::UIKit::Rect(holder, "Icon", {-80.0f, 7.0f}, {60.0f, 60.0f});
        RectTransform* labelRect = Fernhollow::UI::UIKit::Rect(holder, "Label", {40.0f, -3.0f}, {100.0f, 60.0f});
        auto* scaling = holder->GetGameObject()->AddComponent<ScalingLabelBehavior>();
        scaling->icon = Fernhollow::UI::UIKit::Picture(iconRect, "menu/gold");
        scaling->label = Fernhollow::UI::UIKit::LineLabel(labelRect, "", 40.0f, Engine::Core::Color::White());
        scaling->aligment = alignment;
        return scaling;
    }
};

TEST_F(ScalingLabelTest, TheAuthoredGapIsKeptInEveryAlignment)
{
    for (Align alignment : {Align::Left, Align::Center, Align::Right}) {
        SCOPED_TRACE(static_cast<int>(alignment));
        ScalingLabelBehavior* scaling = Build(alignment);
        // Read before an amount is set, so it is the gap of the authored places: -10 - (-50) = 40.
        EXPECT_FLOAT_EQ(scaling->Spacing(), 40.0f);
        // One digit first and then two, so the label has to grow and the layout is computed a
        // second time. The gap must still be 40 after that, not drift with each change.
        scaling->SetAmount(9);
        const Placement nine = Measure(*scaling);
        scaling->SetAmount(10);
        const Placement ten = Measure(*scaling);
        EXPECT_EQ(scaling->label->GetText(), "10");
        EXPECT_GT(ten.labelWidth, nine.labelWidth) << "the label is sized to its text";
        EXPECT_FLOAT_EQ(ten.labelWidth, scaling->label->PreferredWidth());
        EXPECT_NEAR(ten.labelLeft - ten.iconRight, 40.0f, 1e-3f);
        EXPECT_NEAR(nine.labelLeft - nine.iconRight, 40.0f, 1e-3f);
        // Vertical places stay as authored.
        EXPECT_FLOAT_EQ(scaling->icon->GetRectTransform()->AnchoredPosition().y, 7.0f);
        EXPECT_FLOAT_EQ(scaling->label->GetRectTransform()->AnchoredPosition().y, -3.0f);
        switch (alignment) {
        case Align::Left:
            EXPECT_NEAR(ten.iconLeft, 0.0f, 1e-3f) << "grows to the right of the anchor";
            break;
        case Align::Center:
            // The whole group is centred on the anchor, so its outer edges mirror each other. With
            // a label 50 wide the group measures 60 + 40 + 50 = 150 and runs from -75 to 75.
            EXPECT_NEAR(ten.iconLeft, -ten.labelRight, 1e-3f) << "icon and number stay centred together";
            EXPECT_NEAR(nine.iconLeft, -nine.labelRight, 1e-3f);
            EXPECT_LT(ten.iconLeft, nine.iconLeft) << "the wider number pushes the icon out";
            break;
        case Align::Right:
            EXPECT_NEAR(ten.labelRight, 0.0f, 1e-3f) << "grows to the left of the anchor";
            break;
        }
    }
}

TEST_F(ScalingLabelTest, AnUnknownAlignmentOnlySizesTheLabel)
{
    // 7 is none of the three alignments. The label still takes the width of its text, but both
    // horizontal positions stay as authored.
    ScalingLabelBehavior* scaling = Build(static_cast<Align>(7));
    scaling->SetAmount(12345);
    EXPECT_FLOAT_EQ(scaling->icon->GetRectTransform()->AnchoredPosition().x, -80.0f);
    EXPECT_FLOAT_EQ(scaling->label->GetRectTransform()->AnchoredPosition().x, 40.0f);
    EXPECT_FLOAT_EQ(scaling->label->GetRectTransform()->GetRect().width, scaling->label->PreferredWidth());
}

// Shared by the tests that use the real menu. They open it before asking for the indicator, which
// is taken from the menu's own gold display.
class CurrencyIndicatorTest : public MenuFixture {
protected:
    CurrencyScreenIndicatorBehavior* Indicator() const { return menu.gold; }
    bool LoadingShown() const { return Shown(Indicator()->m_LoadingView); }
};

TEST_F(CurrencyIndicatorTest, FollowsItsRecordAndShowsTheCurrencyIcon)
{
    // Deposited before the menu exists, so the 9 shown at first must be read from the record and
    // cannot come from a change event.
    Gold()->Deposit(9);
    OpenMainMenu();
    EXPECT_EQ(Indicator()->Currency(), Gold());
    EXPECT_EQ(Indicator()->label->GetText(), "9");
    EXPECT_EQ(Indicator()->icon->GetSprite(), Engine::Render::RenderSystem::Sprites().Find("menu/gold"));
    const float nineWidth = Indicator()->label->GetRectTransform()->GetRect().width;
    Gold()->Deposit(1);
    EXPECT_EQ(Indicator()->label->GetText(), "10");
    EXPECT_GT(Indicator()->label->GetRectTransform()->GetRect().width, nineWidth);
    Gold()->Withdraw(3);
    EXPECT_EQ(Indicator()->label->GetText(), "7");

    // Gone with its screen, it no longer listens.
    const std::size_t listening = Gold()->onGoldAmountChanged.Count();
    Click(menu.lobby->playButton);
    ASSERT_TRUE(FramesUntil(InGame));
    EXPECT_EQ(Gold()->onGoldAmountChanged.Count(), listening - 1);
    // One more change after the indicator is gone: a listener left behind would now be called for
    // a destroyed label.
    Gold()->Deposit(5);
}

TEST_F(CurrencyIndicatorTest, WatchingTheVideoGrantsFiftyGoldOnce)
{
    Gold()->Deposit(100);
    OpenMainMenu();
    Click(menu.adButton);
    EXPECT_TRUE(LoadingShown());
    // The click only starts a request. The video appears some frames later, so the wait has a
    // limit instead of a fixed count.
    ASSERT_TRUE(FramesUntil([this] { return ads->IsShowing(); }, 60));
    Screenshot("ad_video");
    EXPECT_TRUE(LoadingShown()) << "waiting while the video plays";
    EXPECT_EQ(Gold()->Amount(), 100);

    ASSERT_TRUE(FramesUntil([this] { return !ads->IsShowing(); }, 120));
    // The reward is checked two frames after the video closes, not in the very frame it does.
    Frames(2);
    EXPECT_EQ(Gold()->Amount(), 150);
    EXPECT_FALSE(LoadingShown());
    EXPECT_EQ(Indicator()->label->GetText(), "150");
    // A long wait, to catch a second payment that arrives late.
    Frames(120);
    EXPECT_EQ(Gold()->Amount(), 150) << "the close after the reward grants nothing more";

    // The next video loads in the background and can be watched again.
    Click(menu.adButton);
    ASSERT_TRUE(FramesUntil([this] { return ads->IsShowing(); }, 60));
    ASSERT_TRUE(FramesUntil([this] { return !ads->IsShowing(); }, 120));
    Frames(2);
    // 100 at the start and 50 for each of the two videos.
    EXPECT_EQ(Gold()->Amount(), 200);
}

// The simulated video's skip button, driven the way a player reaches it.
struct SkipWay {
    const char* name;
    // Goes down in one frame: the video closes at once.
    std::function<void(Engine::Input::ScriptedInputBackend&, Engine::Core::Vector2 skip, int pad)> press;
    // Lets go of the same input some frames after the video has closed, which is when the held
    // input must be given back.
    std::function<void(Engine::Input::ScriptedInputBackend&, Engine::Core::Vector2 skip, int pad)> release;
};

// Adds the parameter to the indicator fixture, so the same test runs once for each way of
// skipping.
class VideoSkipTest : public CurrencyIndicatorTest, public ::testing::WithParamInterface<SkipWay> {
protected:
    // Centre of the skip button in pointer pixels (y up).
    static Engine::Core::Vector2 SkipCentre()
    {
        const int w = Engine::Render::RenderSystem::ScreenWidth();
        const int h = Engine::Render::RenderSystem::ScreenHeight();
        const Engine::Core::Rect skip = Engine::Platform::AdsSimulationOverlay::Compute(w, h).skip;
        // The overlay measures y downwards from the top and the pointer upwards from the bottom,
        // hence the flip. On a screen 720 high, a button at y 20 and 40 high has its centre at 40
        // from the top, which is 680 for the pointer.
        return {skip.x + skip.width / 2.0f, static_cast<float>(h) - (skip.y + skip.height / 2.0f)};
    }
};

TEST_P(VideoSkipTest, TheSkipButtonClosesTheVideoEarlyPaysNothingAndReachesNothingBehind)
{
    const SkipWay& way = GetParam();
    // Touchscreen and gamepad are present for all ways, the mouse and keys included, so the test
    // has one common setup. The pad's index is kept for the ways that press its buttons.
    script->AddTouchscreen();
    const int pad = script->PlugGamepad();
    OpenMainMenu();
    Click(menu.adButton);
    ASSERT_TRUE(FramesUntil([this] { return ads->IsShowing(); }, 60));
    Frames(5);
    EXPECT_TRUE(ads->HoldsInput());

    way.press(*script, SkipCentre(), pad);
    Frames(1);
    EXPECT_FALSE(ads->IsShowing()) << way.name;
    EXPECT_TRUE(ads->HoldsInput()) << "kept until what skipped is let go";
    // The input stays down for several frames after the video is gone. If the hold ended with the
    // video, the menu could take the same press as its own.
    Frames(5);
    way.release(*script, SkipCentre(), pad);
    Frames(5);
    EXPECT_FALSE(ads->HoldsInput());

    EXPECT_EQ(Gold()->Amount(), 0) << way.name;
    EXPECT_FALSE(LoadingShown()) << "the request is over";
    // Nothing behind the video heard the press: no settings, no run, the lobby as it was.
    EXPECT_TRUE(Shown(menu.lobby)) << way.name;
    // Escape opens the settings from the lobby, as shown further down, so a press that leaked
    // through would be visible here.
    EXPECT_FALSE(Shown(menu.settings)) << way.name;
    EXPECT_FALSE(Stage()->IsPlaying()) << way.name;
    EXPECT_EQ(Engine::Core::SceneManager::GetSceneByName("Loading Screen"), nullptr) << way.name;
    // The next video preloads in the background; it must not open by itself and pay.
    EXPECT_FALSE(FramesUntil([this] { return ads->IsShowing(); }, 240)) << "the skipped video reopened";
    EXPECT_EQ(Gold()->Amount(), 0);

    // The lobby hears the keys again, and asking again shows the preloaded video and pays once.
    Tap(Engine::Input::Key::Escape);
    Frames(2);
    EXPECT_TRUE(Shown(menu.settings)) << "Escape is the lobby's again";
    Tap(Engine::Input::Key::Escape);
    Frames(2);
    Click(menu.adButton);
    ASSERT_TRUE(FramesUntil([this] { return ads->IsShowing(); }, 60));
    ASSERT_TRUE(FramesUntil([this] { return !ads->IsShowing(); }, 120));
    Frames(2);
    // Only the video watched to its end has paid: 0 for the skipped one and 50 for this one.
    EXPECT_EQ(Gold()->Amount(), 50);
}

// Both functions copy the key, since they are kept in the parameter long after this call has
// returned. Pointer position and pad are not needed for a key.
SkipWay KeyWay(const char* name, Engine::Input::Key key)
{
    return {name, [key](auto& s, auto, int) { s.PressKey(key); }, [key](auto& s, auto, int) { s.ReleaseKey(key); }};
}

// The button is fixed here, but the pad's index is passed in with each call because the pad is
// plugged in only when the test runs.
SkipWay PadWay(const char* name, Engine::Input::Gamepad::Button button)
{
    return {name, [button](auto& s, auto, int pad) { s.PressButton(pad, button); },
            [button](auto& s, auto, int pad) { s.ReleaseButton(pad, button); }};
}

// Touch uses finger 1 for both down and up, so the release belongs to the same contact. The tests
// are named by index, from 0 for the mouse to 7 for gamepad start, because googletest does not
// allow the spaces in names such as \"gamepad south\". Reordering the list therefore renames the
// tests.
INSTANTIATE_TEST_SUITE_P(Ways, VideoSkipTest,
                         ::testing::Values(SkipWay{"mouse",
                                                   [](auto& s, Engine::Core::Vector2 at, int) {
                                                       // Move and press fall into the same frame, as the
                                                       // test steps one frame after the press.
                                                       s.MoveMouse(at);
                                                       s.PressMouseButton();
                                                   },
                                                   [](auto& s, auto, int) { s.ReleaseMouseButton(); }},
                                           SkipWay{"touch",
                                                   [](auto& s, Engine::Core::Vector2 at, int) { s.TouchDown(1, at); },
                                                   [](auto& s, Engine::Core::Vector2 at, int) { s.TouchUp(1, at); }},
                                           KeyWay("escape", Engine::Input::Key::Escape),
                                           KeyWay("enter", Engine::Input::Key::Enter),
                                           KeyWay("space", Engine::Input::Key::Space),
                                           PadWay("gamepad south", Engine::Input::Gamepad::Button::South),
                                           PadWay("gamepad east", Engine::Input::Gamepad::Button::East),
                                           PadWay("gamepad start", Engine::Input::Gamepad::Button::Start)),
                         [](const auto& info) { return std::to_string(info.index); });

TEST_F(CurrencyIndicatorTest, AClickOnThePictureIsAClickOnTheAdAndKeepsTheVideoGoing)
{
    OpenMainMenu();
    Click(menu.adButton);
    ASSERT_TRUE(FramesUntil([this] { return ads->IsShowing(); }, 60));
    const int w = Engine::Render::RenderSystem::ScreenWidth();
    const int h = Engine::Render::RenderSystem::ScreenHeight();
    // The rectangle is measured from the top, so YMax is its lower edge, and the point lies a
    // fifth of the height above it. With y 100, height 400 and a screen 720 high that is 500 - 80
    // = 420 from the top, or 300 for the pointer.
    const Engine::Core::Rect picture = Engine::Platform::AdsSimulationOverlay::Compute(w, h).picture;
    // The picture's lower left, away from the skip button in its upper right.
    script->MoveMouse(
        {picture.x + picture.width * 0.2f, static_cast<float>(h) - (picture.YMax() - picture.height * 0.2f)});
    Frames(1);
    // Press and release get a frame each, so the video sees a complete click and not two changes
    // at once.
    script->PressMouseButton();
    Frames(1);
    script->ReleaseMouseButton();
    Frames(1);
    EXPECT_TRUE(ads->IsShowing());
    ASSERT_TRUE(FramesUntil([this] { return !ads->IsShowing(); }, 120));
    Frames(2);
    EXPECT_EQ(Gold()->Amount(), 50) << "watched to the end, it pays";
}

TEST_F(CurrencyIndicatorTest, AVideoThatCannotLoadGrantsNothing)
{
    // Starts from the current settings and changes only the kind of failure, so the rest of the
    // simulation behaves as in the other tests. It is set before the menu opens and the first
    // request is made.
    Engine::Platform::AdsSimulation::Settings failing = ads->CurrentSettings();
    failing.failure = Engine::Platform::AdsSimulation::Failure::Load;
    ads->SetSettings(failing);
    OpenMainMenu();
    Click(menu.adButton);
    EXPECT_TRUE(LoadingShown());
    // The loading view going away is the sign that the failed request has ended. The frames after
    // it give a late reward or video time to show up.
    ASSERT_TRUE(FramesUntil([this] { return !LoadingShown(); }, 60));
    Frames(60);
    EXPECT_EQ(Gold()->Amount(), 0);
    EXPECT_FALSE(ads->IsShowing());
}

TEST_F(CurrencyIndicatorTest, WithoutAnAdsServiceTheButtonOnlyShowsItsLoadingView)
{
    OpenMainMenu();
    Engine::Core::Destroy(AdsService()->GetGameObject());
    // One frame for the destruction to take effect before the registry is read.
    Frames(1);
    ASSERT_EQ(Fernhollow::GameController::AdsManager(), nullptr) << "a gone manager leaves the registry";
    Click(menu.adButton);
    Frames(120);
    // With no service there is nothing to end the request, so the loading view is still up after
    // 120 frames and no gold has been paid.
    EXPECT_TRUE(LoadingShown());
    EXPECT_FALSE(ads->IsShowing());
    EXPECT_EQ(Gold()->Amount(), 0);
}

TEST_F(CurrencyIndicatorTest, TheRewardReachesTheGoldEvenWhenTheIndicatorIsGone)
{
    OpenMainMenu();
    Click(menu.adButton);
    ASSERT_TRUE(FramesUntil([this] { return ads->IsShowing(); }, 60));
    // A click on Play while the video holds the input must not start a run. The lobby's handler is
    // then called directly to change scenes without going through input.
    Click(menu.lobby->playButton);
    Frames(2);
    EXPECT_FALSE(Stage()->IsPlaying()) << "the video has the input: a click goes to it, not to Play";
    // The menu goes away under the video all the same.
    menu.lobby->OnPlayButtonClicked();
    ASSERT_TRUE(FramesUntil(InGame));
    ASSERT_TRUE(FramesUntil([this] { return !ads->IsShowing(); }, 120));
    Frames(2);
    // The indicator that asked went away with the menu, so the payment must not depend on it being
    // alive.
    EXPECT_EQ(Gold()->Amount(), 50);
}

} // namespace
