// Renders the lobby, the settings window, the continue prompt and the loading
// screen into PNGs (menu_screenshots/ beside the test's working folder) so
// the look can be checked, and checks that what each shows reached the frame.

#include "game/menu/MenuTestSupport.h"

#include "engine/render/Image.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/ui/menu/LoadingScreenBehavior.h"
#include "game/ui/menu/LobbyWindowBehavior.h"
#include "game/ui/menu/SettingsWindowBehavior.h"
#include "game/ui/menu/ToggleBehavior.h"
#include "game/ui/menu/VolumeSliderBehavior.h"

#include <cmath>

namespace {

using namespace MenuTesting;
using Engine::Core::Color;

class MenuScreenshotTest : public MenuFixture {
protected:
    // The colour at a canvas element's centre in the saved picture.
    static Color PixelAt(const Engine::Render::Image& image, const Engine::Core::Component* target)
    {
        const auto* rect = static_cast<const Engine::UI::RectTransform*>(target->GetTransform());
        const auto corners = rect->GetWorldCorners();
        const Engine::Core::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
        const Engine::Core::Vector2 screen =
            Engine::UI::Canvas::Of(target->GetGameObject())->WorldToScreenPoint(centre);
        const int x = static_cast<int>(screen.x);
        const int y = image.Height() - 1 - static_cast<int>(screen.y);
        return image.ColorAt(x, y);
    }
    static bool Near(Color a, Color b, float tolerance = 0.12f)
    {
        return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) < tolerance;
    }
    static Engine::Render::Image Shot(const std::string& name)
    {
        Screenshot(name);
        return Engine::Render::Image::Load((ShotsFolder() / (name + ".png")).string());
    }
};

TEST_F(MenuScreenshotTest, Lobby)
{
    Gold()->Deposit(1250);
    Stage()->SetMaxReachedStageId(0);
    OpenMainMenu(20);
    Engine::Render::Image image = Shot("lobby");
    ASSERT_GT(image.Width(), 0);
    // The play button wears the accent while the first stage is open.
    EXPECT_TRUE(Near(PixelAt(image, menu.lobby->playButton), Color::FromHex(0xF5A524), 0.25f));

    // With the keyboard the selection arrows stand beside Play.
    Tap(Engine::Input::Key::Q);
    Frames(5);
    Shot("lobby_keyboard");
    EXPECT_TRUE(IsSelected(menu.lobby->playButton));

    // The next stage is locked: lock over the picture, grey play button.
    Click(menu.lobby->rightButton);
    Frames(10);
    image = Shot("lobby_locked");
    EXPECT_TRUE(menu.lobby->IsStageLocked());
    EXPECT_FALSE(Near(PixelAt(image, menu.lobby->playButton), Color::FromHex(0xF5A524), 0.25f));
}

TEST_F(MenuScreenshotTest, SettingsWindow)
{
    OpenMainMenu(5);
    Click(menu.lobby->settingsButton);
    Frames(10);
    ASSERT_TRUE(Shown(menu.settings));
    Click(menu.settings->screenShakeToggle->toggleButton);
    Frames(10);
    // Back on the keyboard, the arrows mark the row in focus.
    Tap(Engine::Input::Key::Q);
    Frames(2);
    Tap(Engine::Input::Key::DownArrow);
    for (int i = 0; i < 4; ++i) {
        Tap(Engine::Input::Key::LeftArrow);
    }
    Frames(5);
    EXPECT_TRUE(IsSelected(menu.settings->musicSlider->slider));
    Engine::Render::Image image = Shot("settings");
    ASSERT_GT(image.Width(), 0);
    EXPECT_FALSE(Shown(menu.lobby));
}

TEST_F(MenuScreenshotTest, ContinuePrompt)
{
    Stage()->SetIsPlaying(true);
    Stage()->SetTime(95.0f);
    OpenMainMenu(20);
    ASSERT_TRUE(menu.lobby->IsContinuePromptShown());
    Engine::Render::Image image = Shot("continue_prompt");
    ASSERT_GT(image.Width(), 0);
    // The lobby behind is dimmed: the play button no longer shows its accent.
    EXPECT_FALSE(Near(PixelAt(image, menu.lobby->playButton), Color::FromHex(0xF5A524), 0.25f));
}

TEST_F(MenuScreenshotTest, LoadingScreen)
{
    OpenMainMenu(5);
    // A slow load, so the screen can be caught half way.
    Engine::Core::SceneManager::SetLoadFrames(40);
    Click(menu.lobby->playButton);
    ASSERT_TRUE(FramesUntil([this] { return loadingScreen && loadingScreen->Shown() > 0.4f; }, 200));
    Engine::Render::Image image = Shot("loading_screen");
    ASSERT_GT(image.Width(), 0);
    EXPECT_LT(loadingScreen->Shown(), 1.0f);
}

} // namespace
