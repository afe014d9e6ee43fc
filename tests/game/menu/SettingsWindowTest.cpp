#include "game/menu/MenuTestSupport.h"

#include "engine/ui/Image.h"
#include "game/save/AudioSave.h"
#include "game/save/VibrationSave.h"
#include "game/ui/menu/LobbyWindowBehavior.h"
#include "game/ui/menu/SettingsWindowBehavior.h"
#include "game/ui/menu/ToggleBehavior.h"

namespace {

using namespace MenuTesting;
using Fernhollow::Menu::ToggleBehavior;

class SettingsWindowTest : public MenuFixture {
protected:
    static Fernhollow::Audio::AudioSave* Audio() { return Record<Fernhollow::Audio::AudioSave>("Audio"); }
    static Fernhollow::Vibration::VibrationSave* Vibration()
    {
        return Record<Fernhollow::Vibration::VibrationSave>("Vibration");
    }

    void OpenSettings()
    {
        Click(menu.lobby->settingsButton);
        Frames(3);
        ASSERT_TRUE(Shown(menu.settings));
        ASSERT_TRUE(menu.settings->TogglesReady());
    }

    static void ExpectShows(const ToggleBehavior* toggle, bool on)
    {
        EXPECT_EQ(toggle->IsOn(), on);
        EXPECT_EQ(toggle->toggleImage->GetSprite(), on ? toggle->onSprite : toggle->offSprite);
    }
};

TEST_F(SettingsWindowTest, OpensInPlaceOfTheLobbyAndGoesBack)
{
    OpenMainMenu();
    OpenSettings();
    EXPECT_FALSE(Shown(menu.lobby));
    EXPECT_TRUE(IsSelected(menu.settings->soundToggle->toggleButton));
    EXPECT_FALSE(Shown(menu.settings->exitButton)) << "the main menu hides the exit button";

    Click(menu.settings->backButton);
    Frames(2);
    EXPECT_FALSE(Shown(menu.settings));
    EXPECT_TRUE(Shown(menu.lobby));
    EXPECT_TRUE(IsSelected(menu.lobby->playButton));
}

TEST_F(SettingsWindowTest, TogglesWriteTheAudioAndVibrationRecords)
{
    OpenMainMenu();
    OpenSettings();
    ExpectShows(menu.settings->soundToggle, true);
    ExpectShows(menu.settings->musicToggle, true);
    ExpectShows(menu.settings->vibrationToggle, true);

    Click(menu.settings->soundToggle->toggleButton);
    EXPECT_EQ(Audio()->SoundVolume(), 0.0f);
    EXPECT_EQ(Fernhollow::GameController::AudioManager()->SoundVolume(), 0.0f);
    EXPECT_EQ(Audio()->MusicVolume(), 1.0f);
    ExpectShows(menu.settings->soundToggle, false);

    Click(menu.settings->musicToggle->toggleButton);
    EXPECT_EQ(Audio()->MusicVolume(), 0.0f);

    Click(menu.settings->vibrationToggle->toggleButton);
    EXPECT_FALSE(Vibration()->IsVibrationEnabled());
    EXPECT_FALSE(Fernhollow::GameController::VibrationManager()->IsVibrationEnabled());

    Click(menu.settings->soundToggle->toggleButton);
    EXPECT_EQ(Audio()->SoundVolume(), 1.0f);
    ExpectShows(menu.settings->soundToggle, true);

    // Reopened, the window shows what was chosen.
    Click(menu.settings->backButton);
    Frames(2);
    OpenSettings();
    ExpectShows(menu.settings->soundToggle, true);
    ExpectShows(menu.settings->musicToggle, false);
    ExpectShows(menu.settings->vibrationToggle, false);
}

TEST_F(SettingsWindowTest, ShowingTheSavedSettingsWritesNothingBack)
{
    Audio()->SetSoundVolume(0.0f);
    Audio()->SetMusicVolume(0.35f);
    OpenMainMenu();
    // The vibration service switches haptics on when it starts; turned off afterwards.
    Fernhollow::GameController::VibrationManager()->SetVibrationEnabled(false);
    OpenSettings();
    ExpectShows(menu.settings->soundToggle, false);
    ExpectShows(menu.settings->musicToggle, true);
    ExpectShows(menu.settings->vibrationToggle, false);
    EXPECT_EQ(Audio()->SoundVolume(), 0.0f);
    EXPECT_EQ(Audio()->MusicVolume(), 0.35f) << "a quiet but audible music level stays as it was";
    EXPECT_FALSE(Vibration()->IsVibrationEnabled());

    // Switched by the keyboard: Enter flips the selected toggle.
    ASSERT_TRUE(IsSelected(menu.settings->soundToggle->toggleButton));
    Tap(Engine::Input::Key::Enter);
    EXPECT_EQ(Audio()->SoundVolume(), 1.0f);
    Tap(Engine::Input::Key::DownArrow);
    ASSERT_TRUE(IsSelected(menu.settings->musicToggle->toggleButton));
    Tap(Engine::Input::Key::Enter);
    EXPECT_EQ(Audio()->MusicVolume(), 0.0f);
}

TEST_F(SettingsWindowTest, EscapeOpensTheWindowAndEscapeClosesIt)
{
    OpenMainMenu();
    Tap(Engine::Input::Key::Escape);
    Frames(2);
    ASSERT_TRUE(Shown(menu.settings)) << "UI/Settings in the lobby opens the settings";
    EXPECT_TRUE(IsSelected(menu.settings->soundToggle->toggleButton));

    Tap(Engine::Input::Key::Escape);
    Frames(2);
    EXPECT_FALSE(Shown(menu.settings)) << "UI/Back closes it, and the same key does not open it again";
    EXPECT_TRUE(Shown(menu.lobby));
    EXPECT_TRUE(IsSelected(menu.lobby->playButton));

    // And again: the subscriptions were handed over cleanly.
    Tap(Engine::Input::Key::Escape);
    Frames(2);
    EXPECT_TRUE(Shown(menu.settings));
    Tap(Engine::Input::Key::Escape);
    Frames(2);
    EXPECT_TRUE(Shown(menu.lobby));
}

TEST_F(SettingsWindowTest, TheExitButtonQuitsTheApplication)
{
    OpenMainMenu();
    EXPECT_FALSE(Engine::Platform::Platform::QuitRequested());
    menu.settings->OnExitButtonClicked();
    EXPECT_TRUE(Engine::Platform::Platform::QuitRequested());
}

} // namespace
