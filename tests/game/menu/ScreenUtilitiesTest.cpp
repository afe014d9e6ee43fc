/*
 * Checks the small helpers that fit menus to the screen: safe-area anchors, canvas scaling, the
 * wheel and stick scroll view, and the loading bar. Each test sets up a known screen or input
 * state, lets the helper act and compares the result with a number worked out by hand. Screen and
 * safe-area overrides are process-wide, so they are set before the object that reads them is built
 * and cleared in TearDown. The scroll tests build their own small canvas, while the safe-area and
 * loading tests open the real menu.
 */
#include "game/menu/MenuTestSupport.h"

#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/ui/UIKit.h"
#include "game/ui/menu/CustomScrollView.h"
#include "game/ui/menu/LoadingScreenBehavior.h"
#include "game/ui/menu/LobbyWindowBehavior.h"
#include "game/ui/menu/SafeAreaManager.h"
#include "game/ui/menu/ScalerHelper.h"

#include <vector>

namespace {

using namespace MenuTesting;
using Engine::Core::Rect;
using Engine::Core::Vector2;
using Engine::UI::RectTransform;
using Fernhollow::Menu::LoadingScreenBehavior;

class ScreenUtilitiesTest : public MenuFixture {
protected:
    void TearDown() override
    {
        // The size override is static, so left in place it would change the screen for whichever
        // test runs next.
        Engine::UI::Screen::ClearSizeOverride();
        MenuFixture::TearDown();
    }
};

TEST_F(ScreenUtilitiesTest, TheSafeAreaShrinksTheWindowsVerticallyOnly)
{
    // bottom and top are the expected vertical anchors, as fractions of the screen height.
    struct Case {
        const char* what;
        Rect area;
        float bottom;
        float top;
    };
    // The screen is 960 x 540. In the second case 27 / 540 = 0.05 and (27 + 513) / 540 = 1, while
    // the side insets are ignored. In the last the top edge would be 510 / 540, about 0.94, yet 1
    // is expected: an area starting below the screen leaves both anchors alone.
    const std::vector<Case> cases = {
        {"notch at the top", {0.0f, 0.0f, 960.0f, 486.0f}, 0.0f, 0.9f},
        {"bar at the bottom, insets left and right", {40.0f, 27.0f, 880.0f, 513.0f}, 0.05f, 1.0f},
        {"the whole screen", {0.0f, 0.0f, 960.0f, 540.0f}, 0.0f, 1.0f},
        {"an area reaching below the screen changes nothing", {0.0f, -30.0f, 960.0f, 540.0f}, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a newly built menu. The reset removes the save service too, so StartSave
        // follows before the menu can read its records.
        ResetProcess();
        StartSave();
        Engine::UI::SafeArea::SetOverride(c.area);
        OpenMainMenu(1);
        const RectTransform* safe = menu.safeArea;
        EXPECT_FLOAT_EQ(safe->AnchorMin().x, 0.0f);
        EXPECT_FLOAT_EQ(safe->AnchorMax().x, 1.0f);
        EXPECT_NEAR(safe->AnchorMin().y, c.bottom, 1e-5f);
        EXPECT_NEAR(safe->AnchorMax().y, c.top, 1e-5f);
    }
}

TEST_F(ScreenUtilitiesTest, RectanglesThatAreGoneDropOutOfTheList)
{
    // Held for the whole test, so the manager does not wake by itself and the call to Apply below
    // is the one being tested.
    Engine::Core::World::AwakeHold hold;
    RectTransform* kept = RectTransform::Create("Kept");
    RectTransform* gone = RectTransform::Create("Gone");
    auto* manager = Engine::Core::GameObject::Create("Safe Area")->AddComponent<Fernhollow::Menu::SafeAreaManager>();
    manager->screens = {kept->SelfRef<RectTransform>(), gone->SelfRef<RectTransform>()};
    // Destroyed at once rather than at the end of a frame, so the list still has two entries, one
    // of them dead, when Apply runs.
    Engine::Core::DestroyImmediate(gone->GetGameObject());
    // Gives anchors of 54 / 540 = 0.1 and (54 + 486) / 540 = 1 for the rectangle that is left.
    Engine::UI::SafeArea::SetOverride({0.0f, 54.0f, 960.0f, 486.0f});
    manager->Apply();
    ASSERT_EQ(manager->screens.size(), 1u);
    EXPECT_NEAR(kept->AnchorMin().y, 0.1f, 1e-5f);
    EXPECT_NEAR(kept->AnchorMax().y, 1.0f, 1e-5f);
}

TEST_F(ScreenUtilitiesTest, TheScalerMatchesHeightUnlessTheViewIsVeryNarrow)
{
    auto build = [] {
        // Released as the lambda returns, so the helper has woken and set the scaler by the time
        // the caller reads the match.
        Engine::Core::World::AwakeHold hold;
        auto* object = Engine::Core::GameObject::Create("Canvas");
        auto* scaler = object->AddComponent<Engine::UI::CanvasScaler>();
        // Neither of the expected results, 0 or 1, so the checks fail if the helper leaves the
        // value alone.
        scaler->SetMatchWidthOrHeight(0.5f);
        object->AddComponent<Fernhollow::Menu::ScalerHelper>();
        return scaler;
    };
    // No camera: the screen's shape decides.
    Engine::UI::Screen::SetSizeOverride(400, 1000);
    EXPECT_FLOAT_EQ(build()->MatchWidthOrHeight(), 0.0f) << "0.4 wide per 1 high";
    Engine::UI::Screen::SetSizeOverride(540, 1000);
    EXPECT_FLOAT_EQ(build()->MatchWidthOrHeight(), 1.0f) << "0.54 wide per 1 high";
    // A camera's view (the 960 x 540 target) wins over the screen.
    Engine::UI::Screen::SetSizeOverride(400, 1000);
    Engine::Core::GameObject::Create("Camera")->AddComponent<Engine::Render::Camera>();
    // The camera's 960 / 540 is about 1.78, wide enough for height; the 400 x 1000 screen alone
    // would have given 0.
    EXPECT_FLOAT_EQ(build()->MatchWidthOrHeight(), 1.0f);
}

// A list behind a viewport: one wheel roll moves it one step, however fast
// the wheel turned, and the platform's own wheel event does not add to it.
class ScrollViewTest : public MenuFixture {
protected:
    // The tests expect one step to be this number squared: 10 * 10 = 100 units.
    static constexpr float SENSITIVITY = 10.0f;

    void SetUp() override
    {
        MenuFixture::SetUp();
        // These tests load no menu scene, so the input services the scroll view reads are created
        // here.
        EnsureServices();
        Engine::Core::World::AwakeHold hold;
        RectTransform* root = RectTransform::Create("Canvas");
        root->GetGameObject()->AddComponent<Engine::UI::Canvas>();
        view = Fernhollow::UI::UIKit::Rect(root, "View", {0.0f, 0.0f}, {300.0f, 300.0f});
        // Gives the view an area the pointer can hit.
        view->GetGameObject()->AddComponent<Engine::UI::Image>();
        content = Fernhollow::UI::UIKit::Rect(view, "Content", {0.0f, 0.0f}, {300.0f, 3000.0f});
        scroll = view->GetGameObject()->AddComponent<Fernhollow::Menu::CustomScrollView>();
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        // With no limits and no inertia the content moves by exactly the step. Otherwise clamping
        // at the ends or coasting after a roll would blur the numbers.
        scroll->SetMovementType(Engine::UI::ScrollRect::MovementType::Unrestricted);
        scroll->SetInertia(false);
        scroll->SetScrollSensitivity(SENSITIVITY);
    }

    float ContentY() const { return content->AnchoredPosition().y; }

    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    Fernhollow::Menu::CustomScrollView* scroll = nullptr;
};

TEST_F(ScrollViewTest, EachWheelRollScrollsOneStep)
{
    Frames(1);
    // Over the view (the screen's middle, where the view sits).
    script->MoveMouse({480.0f, 270.0f});
    Frames(1);
    // The wheel counts only while the pointer is over the view, so the rolls below would mean
    // nothing if this failed.
    ASSERT_TRUE(scroll->isMouseOver);
    const float start = ContentY();

    script->ScrollMouse({0.0f, 1.0f});
    Frames(1);
    // One roll takes the content 100 units down from its start; the fast roll of 4 adds 100 more,
    // not 400, and the roll back returns it to 100 below.
    EXPECT_FLOAT_EQ(ContentY(), start - SENSITIVITY * SENSITIVITY);
    script->ScrollMouse({0.0f, 4.0f});
    Frames(1);
    EXPECT_FLOAT_EQ(ContentY(), start - 2.0f * SENSITIVITY * SENSITIVITY) << "a fast roll is one step too";
    script->ScrollMouse({0.0f, -1.0f});
    Frames(1);
    EXPECT_FLOAT_EQ(ContentY(), start - SENSITIVITY * SENSITIVITY);
    EXPECT_TRUE(scroll->swallowMouseWheelScrolls);

    // Away from the view the wheel does nothing to it.
    script->MoveMouse({20.0f, 20.0f});
    Frames(1);
    EXPECT_FALSE(scroll->isMouseOver);
    script->ScrollMouse({0.0f, 1.0f});
    Frames(1);
    // Still one step from the start, the place where the last roll over the view left it.
    EXPECT_FLOAT_EQ(ContentY(), start - SENSITIVITY * SENSITIVITY);
}

TEST_F(ScrollViewTest, TheRightStickScrollsAFifthOfAStepEachFrame)
{
    const int pad = script->PlugGamepad();
    Frames(1);
    script->MoveMouse({480.0f, 270.0f});
    Frames(1);
    const float start = ContentY();
    // Held for three frames at 100 / 5 = 20 units each, so the content rises by 60. Pushing the
    // stick down moves the content up.
    script->MoveStick(pad, Engine::Input::Gamepad::Stick::Right, {0.0f, -0.9f});
    Frames(3);
    EXPECT_NEAR(ContentY(), start + 3.0f * SENSITIVITY * SENSITIVITY / 5.0f, 1e-3f);
    EXPECT_TRUE(scroll->gamepad);
    // Back at rest the stick adds nothing, so the expected position stays the same two frames
    // later.
    script->MoveStick(pad, Engine::Input::Gamepad::Stick::Right, {0.0f, 0.0f});
    Frames(2);
    EXPECT_NEAR(ContentY(), start + 3.0f * SENSITIVITY * SENSITIVITY / 5.0f, 1e-3f);
}

TEST_F(ScreenUtilitiesTest, TheLoadingBarIsFullAtTheActivationPoint)
{
    // The fill is progress divided by 0.9 and capped at 1: 0.45 gives 0.5, and 1.0 would give 1.11
    // but stays at 1. With no load running the bar is empty.
    EXPECT_FLOAT_EQ(LoadingScreenBehavior::BarFill(std::nullopt), 0.0f);
    EXPECT_FLOAT_EQ(LoadingScreenBehavior::BarFill(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(LoadingScreenBehavior::BarFill(0.45f), 0.5f);
    EXPECT_FLOAT_EQ(LoadingScreenBehavior::BarFill(0.9f), 1.0f);
    EXPECT_FLOAT_EQ(LoadingScreenBehavior::BarFill(1.0f), 1.0f);
}

TEST_F(ScreenUtilitiesTest, TheLoadingScreenFollowsTheGameSceneLoad)
{
    OpenMainMenu();
    // Set after the menu is open, so just the coming load is slow. Thirty frames give enough
    // samples to catch the bar near the middle.
    Engine::Core::SceneManager::SetLoadFrames(30);
    Click(menu.lobby->playButton);
    std::vector<float> shown;
    std::vector<std::optional<float>> progress;
    for (int i = 0; i < 200 && !InGame(); ++i) {
        Frames(1);
        // Both checks are needed: the pointer is null before the first build and is left as it was
        // after the scene has gone.
        if (loadingScreen && Engine::Core::SceneManager::GetSceneByName("Loading Screen")) {
            shown.push_back(loadingScreen->Shown());
            // Pushed together with the bar's value, so the same index in both lists means the same
            // frame.
            progress.push_back(Fernhollow::GameController::SceneLoadProgress());
            EXPECT_EQ(loadingScreen->label->GetText(), "加载中…");
        }
    }
    ASSERT_TRUE(InGame());
    ASSERT_GT(shown.size(), 20u);
    EXPECT_FLOAT_EQ(shown.front(), 0.0f) << "nothing loaded yet while the menu unloads";
    for (std::size_t i = 1; i < shown.size(); ++i) {
        EXPECT_GE(shown[i], shown[i - 1]) << "frame " << i;
    }
    EXPECT_FLOAT_EQ(shown.back(), 1.0f);
    // Half way through the load the bar is half full.
    bool sawHalf = false;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // An empty progress is skipped before it is read. A sample of 0.45, for example, must show
        // a bar of 0.5 in that same frame.
        if (progress[i] && *progress[i] > 0.4f && *progress[i] < 0.5f) {
            sawHalf = true;
            EXPECT_NEAR(shown[i], *progress[i] / 0.9f, 1e-5f);
        }
    }
    // Without this the loop above would pass even if no sample had fallen in the range.
    EXPECT_TRUE(sawHalf);
    EXPECT_FALSE(Fernhollow::GameController::SceneLoadProgress().has_value()) << "no load in flight once in the game";
}

} // namespace
