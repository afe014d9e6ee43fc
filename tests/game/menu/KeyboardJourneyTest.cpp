// The whole way with the keyboard only, through the game's own scene list:
// the lobby, the settings, another window, a stage that runs, and back.

#include "game/menu/MenuTestSupport.h"

#include "engine/timeline/TimelineDirector.h"
#include "engine/ui/Slider.h"
#include "game/ads/PrivacyView.h"
#include "game/run/GameScenes.h"
#include "game/save/AudioSave.h"
#include "game/ui/menu/LobbyWindowBehavior.h"
#include "game/ui/menu/MainMenuScreenBehavior.h"
#include "game/ui/menu/SettingsWindowBehavior.h"
#include "game/ui/menu/ToggleBehavior.h"
#include "game/ui/menu/VolumeSliderBehavior.h"

namespace {

using namespace MenuTesting;
using Engine::Input::Key;
using Fernhollow::Menu::LobbyWindowBehavior;
using Fernhollow::Menu::MainMenuScreenBehavior;
using Fernhollow::Menu::SettingsWindowBehavior;

class KeyboardJourneyTest : public MenuFixture {
protected:
    void Press(Key key)
    {
        Tap(key);
        // Windows take the selection and their keys a frame after they open.
        Frames(2);
    }
};

TEST_F(KeyboardJourneyTest, FromStartToARunningStageAndBackToTheMenu)
{
    Fernhollow::GameScenes::RegisterAll(CONTENT);
    Engine::Core::SceneManager::LoadScene(Fernhollow::GameScenes::FirstScene());
    Frames(3);
    LobbyWindowBehavior* lobby = FindComponent<LobbyWindowBehavior>();
    auto* settings = FindComponent<SettingsWindowBehavior>();
    auto* screen = FindComponent<MainMenuScreenBehavior>();
    ASSERT_NE(lobby, nullptr);
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(lobby->IsContinuePromptShown());

    // The first key press puts the game in keyboard mode, focus on the privacy
    // prompt's accept; Enter accepts and hands the keys to Play.
    auto* privacy = FindComponent<Fernhollow::Ads::PrivacyView>();
    ASSERT_NE(privacy, nullptr);
    Press(Key::Q);
    ASSERT_EQ(InputService()->ActiveInput(), Fernhollow::Input::InputType::Keyboard);
    ASSERT_TRUE(IsSelected(privacy->okButton));
    Press(Key::Enter);
    EXPECT_FALSE(Shown(privacy));
    ASSERT_TRUE(IsSelected(lobby->playButton));

    // Escape opens the settings; Down, then Left three times, turns the music down to 70%.
    Press(Key::Escape);
    ASSERT_TRUE(Shown(settings));
    ASSERT_TRUE(IsSelected(settings->soundSlider->slider));
    Press(Key::DownArrow);
    ASSERT_TRUE(IsSelected(settings->musicSlider->slider));
    for (int i = 0; i < 3; ++i) {
        Press(Key::LeftArrow);
    }
    EXPECT_FLOAT_EQ(settings->musicSlider->Level(), 0.7f);
    EXPECT_FLOAT_EQ(Record<Fernhollow::Audio::AudioSave>("Audio")->MusicVolume(), 0.7f);
    Press(Key::Escape);
    ASSERT_TRUE(Shown(lobby));
    ASSERT_TRUE(IsSelected(lobby->playButton));

    // Left to the characters button, into its window and out again.
    Press(Key::LeftArrow);
    ASSERT_TRUE(IsSelected(lobby->charactersButton));
    Press(Key::Enter);
    EXPECT_FALSE(Shown(lobby));
    EXPECT_TRUE(Shown(screen->charactersWindow.component.Get()));
    Screenshot("characters_window");
    Press(Key::Escape);
    ASSERT_TRUE(Shown(lobby));
    ASSERT_TRUE(IsSelected(lobby->playButton));

    // Enter on Play: the loading screen, then the stage runs.
    Press(Key::Enter);
    EXPECT_TRUE(Stage()->IsPlaying());
    EXPECT_TRUE(Stage()->ResetStageData());
    bool sawLoadingScreen = false;
    ASSERT_TRUE(FramesUntil([&] {
        sawLoadingScreen = sawLoadingScreen || Engine::Core::SceneManager::GetSceneByName("Loading Screen");
        return InGame();
    }));
    EXPECT_TRUE(sawLoadingScreen);
    Frames(60);
    ASSERT_NE(Fernhollow::StageController::Director(), nullptr);
    EXPECT_EQ(Fernhollow::StageController::Director()->State(), Engine::Timeline::PlayState::Playing);
    EXPECT_GT(Fernhollow::StageController::Director()->Time(), 0.5);

    // Leaving the stage (what the pause window's exit does) brings the lobby back.
    Fernhollow::StageController::ReturnToMainMenu();
    ASSERT_TRUE(FramesUntil(InMainMenu));
    Frames(3);
    lobby = FindComponent<LobbyWindowBehavior>();
    ASSERT_NE(lobby, nullptr);
    EXPECT_FALSE(lobby->IsContinuePromptShown()) << "never on a later visit in the same process";
    EXPECT_TRUE(IsSelected(lobby->playButton));
    EXPECT_FLOAT_EQ(Record<Fernhollow::Audio::AudioSave>("Audio")->MusicVolume(), 0.7f) << "the setting stayed";

    // The reloaded lobby takes the keyboard as the first one did.
    Press(Key::Escape);
    settings = FindComponent<SettingsWindowBehavior>();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(Shown(settings));
    EXPECT_FLOAT_EQ(settings->musicSlider->Level(), 0.7f);
    Press(Key::Escape);
    EXPECT_TRUE(Shown(lobby));
    Press(Key::Enter);
    EXPECT_TRUE(FramesUntil(InGame)) << "a second run starts the same way";
}

} // namespace
