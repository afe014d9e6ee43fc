/*
 * Drives the settings window with simulated mouse and keyboard input and checks that what a
 * control shows, what its save record holds and what the running game does all agree. The first
 * fixture supplies the clicking and lookup helpers; the second adds a loopback mixer and a
 * simulated restart, so a value can be followed from key press to save file to the next start. A
 * table of cases feeds two parameterised tests, with the keys, the expected number and callbacks
 * that read the value in the different places. Order matters: after a restart the main menu has to
 * be opened again before any window is read.
 */
#include "game/menu/MenuTestSupport.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSourceComponent.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/gameplay/player/CameraManager.h"
#include "game/gameplay/player/PlayerBehavior.h"
#include "game/save/AudioSave.h"
#include "game/save/DisplaySave.h"
#include "game/save/SaveDatabase.h"
#include "game/save/SerializationHelper.h"
#include "game/save/VibrationSave.h"
#include "game/ui/GameScreenBehavior.h"
#include "game/ui/HurtVignetteUI.h"
#include "game/ui/PauseWindowBehavior.h"
#include "game/ui/menu/LobbyWindowBehavior.h"
#include "game/ui/menu/SettingsWindowBehavior.h"
#include "game/ui/menu/ToggleBehavior.h"
#include "game/ui/menu/VolumeSliderBehavior.h"
#include "game/ui/worldtext/WorldSpaceTextManager.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace {

using namespace MenuTesting;
using Engine::Input::Key;
using Fernhollow::GameController;
using Fernhollow::Menu::SettingsWindowBehavior;
using Fernhollow::Menu::ToggleBehavior;
using Fernhollow::Menu::VolumeSliderBehavior;
using Fernhollow::Save::DisplaySave;

class SettingsWindowTest : public MenuFixture {
protected:
    // Asked for by name at each use; the fixture keeps no pointer that could outlive a restart.
    static Fernhollow::Audio::AudioSave* Audio() { return Record<Fernhollow::Audio::AudioSave>("Audio"); }
    static Fernhollow::Vibration::VibrationSave* Vibration()
    {
        return Record<Fernhollow::Vibration::VibrationSave>("Vibration");
    }

    // The ASSERTs leave only this helper, not the test that calls it, so after a failure here the
    // caller still runs on.
    void OpenSettings()
    {
        Click(menu.lobby->settingsButton);
        Frames(3);
        ASSERT_TRUE(Shown(menu.settings));
        ASSERT_TRUE(menu.settings->TogglesReady());
    }

    // Checks the state and the picture separately, since a toggle can hold the right value and
    // still draw the wrong sprite.
    static void ExpectShows(const ToggleBehavior* toggle, bool on)
    {
        EXPECT_EQ(toggle->IsOn(), on);
        EXPECT_EQ(toggle->toggleImage->GetSprite(), on ? toggle->onSprite : toggle->offSprite);
    }

    // A point on a slider's track, `t` of the way from its left end.
    static Engine::Core::Vector2 OnTrack(const VolumeSliderBehavior* volume, float t)
    {
        // Corners 0 and 2 are used as diagonal opposites: their x values bound the track and the
        // mean of their y values is its mid-height.
        const auto* track = volume->slider->TrackRect();
        const auto corners = track->GetWorldCorners();
        const Engine::UI::Canvas* canvas = Engine::UI::Canvas::Of(track->GetGameObject());
        const Engine::Core::Vector2 left = canvas->WorldToScreenPoint(corners[0]);
        const Engine::Core::Vector2 right = canvas->WorldToScreenPoint(corners[2]);
        // With the ends at x 100 and 300, a `t` of 0.42 gives 100 + 0.42 * 200 = 184.
        return {left.x + t * (right.x - left.x), (left.y + right.y) / 2.0f};
    }
    void ClickAt(Engine::Core::Vector2 screen)
    {
        // Move, press and release each get a frame, so the pointer has arrived before the button
        // goes down and the press is seen before the release.
        script->MoveMouse(screen);
        Frames(1);
        script->PressMouseButton();
        Frames(1);
        script->ReleaseMouseButton();
        Frames(1);
    }
};

TEST_F(SettingsWindowTest, OpensInPlaceOfTheLobbyAndGoesBack)
{
    OpenMainMenu();
    OpenSettings();
    EXPECT_FALSE(Shown(menu.lobby));
    // The keyboard tests count their key presses from this first selection.
    EXPECT_TRUE(IsSelected(menu.settings->soundSlider->slider));
    EXPECT_FALSE(Shown(menu.settings->exitButton)) << "the main menu hides the exit button";

    Click(menu.settings->backButton);
    Frames(2);
    EXPECT_FALSE(Shown(menu.settings));
    EXPECT_TRUE(Shown(menu.lobby));
    EXPECT_TRUE(IsSelected(menu.lobby->playButton));
}

TEST_F(SettingsWindowTest, ControlsWriteTheAudioAndVibrationRecords)
{
    OpenMainMenu();
    OpenSettings();
    EXPECT_FLOAT_EQ(menu.settings->soundSlider->Level(), 1.0f);
    EXPECT_EQ(menu.settings->soundSlider->valueLabel->GetText(), "100%");
    ExpectShows(menu.settings->vibrationToggle, true);

    // Touch or mouse: the level under the pointer, in tenths; the left end is off.
    ClickAt(OnTrack(menu.settings->soundSlider, 0.0f));
    EXPECT_EQ(Audio()->SoundVolume(), 0.0f);
    // The record and the running audio service are read apart: one could change without the other.
    EXPECT_EQ(GameController::AudioManager()->SoundVolume(), 0.0f);
    EXPECT_EQ(menu.settings->soundSlider->valueLabel->GetText(), "0%");
    // Moving one slider must leave the other record alone.
    EXPECT_EQ(Audio()->MusicVolume(), 1.0f);
    // 0.42 of the track is 4.2 tenths, which rounds to 4, so 0.4 is stored.
    ClickAt(OnTrack(menu.settings->musicSlider, 0.42f));
    EXPECT_FLOAT_EQ(Audio()->MusicVolume(), 0.4f);

    Click(menu.settings->vibrationToggle->toggleButton);
    EXPECT_FALSE(Vibration()->IsVibrationEnabled());
    EXPECT_FALSE(GameController::VibrationManager()->IsVibrationEnabled());

    // Reopened, the window shows what was chosen.
    Click(menu.settings->backButton);
    Frames(2);
    OpenSettings();
    EXPECT_EQ(menu.settings->soundSlider->Level(), 0.0f);
    EXPECT_FLOAT_EQ(menu.settings->musicSlider->Level(), 0.4f);
    EXPECT_EQ(menu.settings->musicSlider->valueLabel->GetText(), "40%");
    ExpectShows(menu.settings->vibrationToggle, false);
}

TEST_F(SettingsWindowTest, ShowingTheSavedSettingsWritesNothingBack)
{
    // Written before the menu opens, so the window meets these values the first time it is shown.
    Audio()->SetSoundVolume(0.0f);
    Audio()->SetMusicVolume(0.35f);
    OpenMainMenu();
    // The vibration service switches haptics on when it starts; turned off afterwards.
    GameController::VibrationManager()->SetVibrationEnabled(false);
    OpenSettings();
    EXPECT_EQ(menu.settings->soundSlider->Level(), 0.0f);
    EXPECT_FLOAT_EQ(menu.settings->musicSlider->Level(), 0.35f) << "a level off the tenths is shown as it is";
    ExpectShows(menu.settings->vibrationToggle, false);
    // Had showing the level counted as a change by the user, 0.35 would have been snapped to a
    // tenth and stored; finding it intact proves that nothing was written.
    EXPECT_EQ(Audio()->SoundVolume(), 0.0f);
    EXPECT_FLOAT_EQ(Audio()->MusicVolume(), 0.35f);
    EXPECT_FALSE(Vibration()->IsVibrationEnabled());

    // By the keyboard: Right raises the selected level, Down moves on.
    ASSERT_TRUE(IsSelected(menu.settings->soundSlider->slider));
    // One step is a tenth: 0.0 becomes 0.1.
    Tap(Key::RightArrow);
    EXPECT_FLOAT_EQ(Audio()->SoundVolume(), 0.1f);
    Tap(Key::DownArrow);
    // Fatal, because the next key would otherwise change some other control and the failure would
    // mislead.
    ASSERT_TRUE(IsSelected(menu.settings->musicSlider->slider));
    // From 0.35 a plain step down would give 0.25; the expected 0.3 is the next tenth below.
    Tap(Key::LeftArrow);
    EXPECT_FLOAT_EQ(Audio()->MusicVolume(), 0.3f) << "a step snaps to the tenths";
}

TEST_F(SettingsWindowTest, EscapeOpensTheWindowAndEscapeClosesIt)
{
    OpenMainMenu();
    Tap(Key::Escape);
    Frames(2);
    ASSERT_TRUE(Shown(menu.settings)) << "UI/Settings in the lobby opens the settings";
    EXPECT_TRUE(IsSelected(menu.settings->soundSlider->slider));

    // The same key has two meanings, open in the lobby and back in the window. One tap must
    // trigger just one of them, which the frames after it give time to show.
    Tap(Key::Escape);
    Frames(2);
    EXPECT_FALSE(Shown(menu.settings)) << "UI/Back closes it, and the same key does not open it again";
    EXPECT_TRUE(Shown(menu.lobby));
    EXPECT_TRUE(IsSelected(menu.lobby->playButton));

    // And again: the subscriptions were handed over cleanly.
    Tap(Key::Escape);
    Frames(2);
    EXPECT_TRUE(Shown(menu.settings));
    Tap(Key::Escape);
    Frames(2);
    EXPECT_TRUE(Shown(menu.lobby));
}

TEST_F(SettingsWindowTest, TheExitButtonQuitsTheApplication)
{
    OpenMainMenu();
    // The flag has to be clear beforehand, or the check after the click would prove nothing.
    EXPECT_FALSE(Engine::Platform::Platform::QuitRequested());
    // Called directly, since the main menu hides this button and a pointer could not reach it.
    menu.settings->OnExitButtonClicked();
    EXPECT_TRUE(Engine::Platform::Platform::QuitRequested());
}

// Each setting, changed with the keys in the settings window, is in the save
// file, shows in both windows after a restart, and changes what it names.
class SettingPersistsTest : public SettingsWindowTest {
protected:
    // Shared by the mixer, the test tone and the conversion from seconds to frames, which must all
    // use the same rate.
    static constexpr int RATE = 48000;

    void SetUp() override
    {
        // The mixer is made the main one before the base fixture sets up, so whatever that starts
        // already finds it.
        mixer = Engine::Audio::AudioSystem::Open(Engine::Audio::AudioBackend::Loopback, RATE, 2);
        Engine::Audio::AudioSystem::SetMain(mixer);
        SettingsWindowTest::SetUp();
    }
    void TearDown() override
    {
        // The reverse of SetUp: the base fixture goes down while the mixer still exists, then the
        // main mixer is cleared, and the fixture's own reference is dropped last.
        SettingsWindowTest::TearDown();
        Engine::Audio::AudioSystem::SetMain({});
        mixer.reset();
    }

    // The process ends and starts again on the same data folder.
    void Restart()
    {
        auto* save = dynamic_cast<Fernhollow::Save::SaveManager*>(GameController::SaveManager());
        // The file may still be being written in the background when Save returns. Without the
        // wait, the reset could come first and the next start would read old data.
        save->Save(false);
        save->WaitForBackgroundWrites();
        ResetProcess();
        // Declared before the save manager is created, so the hold covers that creation and ends
        // when this function returns.
        Engine::Core::World::AwakeHold hold;
        Engine::Core::GameObject::Create("Save Manager")->AddComponent<Fernhollow::Save::SaveManager>();
    }

    // What the file says, read as the next start reads it.
    static Fernhollow::Save::SaveDatabase Stored()
    {
        // Read straight from the file rather than through the new save manager, so the check on
        // the file does not depend on how the game loads it.
        auto stored = Fernhollow::Save::SerializationHelper::DeserializePersistent<Fernhollow::Save::SaveDatabase>(
            Fernhollow::Save::SaveManager::SAVE_FILE_NAME, false, "", false);
        stored.Init();
        return stored;
    }

    // Each call renders the next stretch of output and so moves the mixer on. The gain
    // measurements also call it just to let time pass, ignoring the result.
    float Rms(double seconds)
    {
        const std::vector<float> samples = mixer->Render(static_cast<int>(seconds * RATE));
        double sum = 0.0;
        for (float s : samples) {
            sum += static_cast<double>(s) * s;
        }
        // Root of the mean square over all samples: 0.3 and 0.4 give sqrt(0.25 / 2), about 0.354.
        // An empty render returns 0 instead of dividing by zero.
        return samples.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / samples.size()));
    }

    std::shared_ptr<Engine::Audio::AudioSystem> mixer;
};

// One row of the table. The readers all return float so that levels and switches can share a
// single comparison.
struct SettingCase {
    // Used only in failure messages; the generated test names come from the index.
    const char* name;
    // From the window's first control, the sound slider.
    std::vector<Key> keys;
    // A level from 0 to 1, or for a switch 1 for on and 0 for off.
    float expected;
    std::function<float(Fernhollow::Save::SaveDatabase&)> stored;
    std::function<float(const SettingsWindowBehavior&)> shownInSettings;
    std::function<float(const Fernhollow::UI::PauseWindowBehavior&)> shownInPause;
    // Checks, in a run, that what the setting names follows it.
    std::function<void(SettingPersistsTest&)> effect;
};

float Level(const VolumeSliderBehavior* volume) { return volume->Level(); }
// Turns a switch into the number that SettingCase compares.
float On(const ToggleBehavior* toggle) { return toggle->IsOn() ? 1.0f : 0.0f; }
float On(bool value) { return value ? 1.0f : 0.0f; }

// Makes the click and frame helpers public, because the free functions below call them from
// outside the class.
class SettingTableTest : public SettingPersistsTest, public ::testing::WithParamInterface<SettingCase> {
public:
    using MenuFixture::Click;
    using MenuFixture::Frames;

    // What comes out of the mixer for a steady tone at base volume 1, as a
    // share of what comes out at level 1: the gain the level puts on it.
    float EffectGain()
    {
        // Half a second of a 440 Hz sine, 24000 samples, peaking at 0.5.
        std::vector<float> samples(RATE / 2);
        for (std::size_t i = 0; i < samples.size(); ++i) {
            samples[i] = 0.5f * static_cast<float>(std::sin(2.0 * std::numbers::pi * 440.0 * i / RATE));
        }
        auto tone = Engine::Audio::AudioClip::FromFloat("tone", 1, RATE, std::move(samples));
        auto* audio = GameController::AudioManager();
        const float level = audio->SoundVolume();
        const float music = audio->MusicVolume();
        // Music would add to both measurements and pull their ratio towards 1, so it is silenced,
        // and the 0.1 s rendered next is thrown away.
        audio->SetMusicVolume(0.0f);
        Rms(0.1);
        audio->PlaySound(tone, 1.0f, 1.0f);
        const float at = Rms(0.1);
        // Together with the 0.1 s just measured this passes 0.6 s, longer than the 0.5 s tone, so
        // the first playback is over before the second starts.
        Rms(0.5);
        audio->SetSoundVolume(1.0f);
        audio->PlaySound(tone, 1.0f, 1.0f);
        const float full = Rms(0.1);
        // Both levels are put back, so measuring leaves the setting as it was found.
        audio->SetSoundVolume(level);
        audio->SetMusicVolume(music);
        // At level 0.6 the ratio comes out near 0.6. Silence at full level returns 0, which fails
        // the caller's comparison instead of dividing by zero.
        return full > 0.0f ? at / full : 0.0f;
    }

    // The menu music's output at its level against the same at level 1.
    float MusicGain()
    {
        auto* audio = GameController::AudioManager();
        const float level = audio->MusicVolume();
        // Discarded, so the measurement does not begin with leftovers from before the call.
        Rms(0.1);
        const float at = Rms(0.5);
        audio->SetMusicVolume(1.0f);
        const float full = Rms(0.5);
        audio->SetMusicVolume(level);
        return full > 0.0f ? at / full : 0.0f;
    }

    // Needs the lobby on screen, since it clicks the play button there; callers close the settings
    // window first.
    void StartRun()
    {
        Click(menu.lobby->playButton);
        ASSERT_TRUE(FramesUntil(InGame));
        Frames(30);
    }
};

TEST_P(SettingTableTest, PersistsAcrossARestartAndChangesWhatItNames)
{
    const SettingCase& c = GetParam();
    OpenMainMenu();
    OpenSettings();
    // No case uses this key. The check below makes sure the selection is still on the sound
    // slider, from which the case's keys are counted.
    Tap(Key::Q);
    Frames(2);
    ASSERT_TRUE(IsSelected(menu.settings->soundSlider->slider));
    for (Key key : c.keys) {
        Tap(key);
    }
    // Checked before the restart too, so a wrong key path is not mistaken for a value that failed
    // to persist.
    EXPECT_FLOAT_EQ(c.shownInSettings(*menu.settings), c.expected) << c.name;

    Restart();
    // Read before the menu is opened again, so nothing the new menu does can alter the file first.
    auto stored = Stored();
    EXPECT_FLOAT_EQ(c.stored(stored), c.expected) << c.name << " in the save file";

    OpenMainMenu();
    OpenSettings();
    EXPECT_FLOAT_EQ(c.shownInSettings(*menu.settings), c.expected) << c.name << " after the restart";
    Click(menu.settings->backButton);
    Frames(2);
    c.effect(*this);
}

TEST_P(SettingTableTest, ThePauseWindowShowsItAfterARestart)
{
    const SettingCase& c = GetParam();
    OpenMainMenu();
    OpenSettings();
    Tap(Key::Q);
    Frames(2);
    for (Key key : c.keys) {
        Tap(key);
    }
    Restart();
    OpenMainMenu();
    StartRun();
    // Opened through the game screen as a player would, then given 30 frames before it is read.
    Fernhollow::StageController::GameScreen()->PauseButtonClick();
    Frames(30);
    auto* pause = Fernhollow::StageController::GameScreen()->pauseWindow;
    ASSERT_TRUE(pause->IsOpen());
    EXPECT_FLOAT_EQ(c.shownInPause(*pause), c.expected) << c.name;
}

// The cast holds because the effect callbacks are only run by SettingTableTest, which passes
// itself.
void EffectVolumeFollows(SettingPersistsTest& test, float expected)
{
    EXPECT_NEAR(static_cast<SettingTableTest&>(test).EffectGain(), expected, 0.03f) << "the mixer's gain on effects";
}

// The volume on the source is compared before MusicGain runs, as that raises the level to 1 for a
// while. For the music case the source should stand at 0.5 * 0.5 = 0.25.
void MusicFollows(SettingPersistsTest& test, float expected)
{
    SettingTableTest::Frames(30);
    auto music = GameController::Music();
    ASSERT_TRUE(music.Get() && music.Get()->IsPlaying()) << "the menu music plays";
    // The authored music level (0.5 in the test database) times the setting.
    EXPECT_FLOAT_EQ(music.Get()->Volume(), 0.5f * expected);
    // The loop is not steady, so its loudness is compared over longer spans.
    EXPECT_NEAR(static_cast<SettingTableTest&>(test).MusicGain(), expected, 0.1f) << "the mixer's gain on music";
}

// Uses a real hit, so the whole path from damage to camera is covered, and looks one frame later.
bool HitShakes()
{
    Fernhollow::Gameplay::PlayerBehavior::Player()->TakeDamage(1.0f);
    SettingTableTest::Frames(1);
    return Fernhollow::StageController::CameraController()->IsShaking();
}

bool HitFlashes()
{
    Fernhollow::Gameplay::PlayerBehavior::Player()->TakeDamage(1.0f);
    SettingTableTest::Frames(1);
    auto* screen = Fernhollow::StageController::GameScreen();
    return screen->GetGameObject()->GetComponentInChildren<Fernhollow::UI::HurtVignetteUI>(true)->Alpha() > 0.0f;
}

bool NumberShows()
{
    auto* text = Fernhollow::StageController::WorldSpaceTextManager();
    // Waiting numbers are counted as well, so one that merely moves up from the queue is not taken
    // for the new one. With 2 shown and 1 waiting, `before` is 3 and only a fourth on screen
    // passes.
    const std::size_t before = text->Indicators().size() + text->WaitingIndicators().size();
    text->SpawnText(Fernhollow::Gameplay::PlayerBehavior::CenterPosition(), "5");
    SettingTableTest::Frames(1);
    return text->Indicators().size() > before;
}

// Off in the save store, the run does not show it; switched back on in the
// pause window, it does.
std::function<void(SettingPersistsTest&)> RunShows(bool (*shows)(),
                                                   ToggleBehavior* Fernhollow::UI::PauseWindowBehavior::*toggle)
{
    // Both pointers are captured by value, since the callback runs long after RunShows has
    // returned.
    return [shows, toggle](SettingPersistsTest& test) {
        static_cast<SettingTableTest&>(test).StartRun();
        EXPECT_FALSE(shows());
        auto* screen = Fernhollow::StageController::GameScreen();
        screen->PauseButtonClick();
        SettingTableTest::Frames(30);
        // The member pointer names a row without needing a window; it is applied here to the pause
        // window of the current run.
        ToggleBehavior* row = screen->pauseWindow->*toggle;
        ASSERT_FALSE(row->IsOn());
        static_cast<SettingTableTest&>(test).Click(row->toggleButton);
        EXPECT_TRUE(row->IsOn());
        // The run has to be going again before the second probe, which relies on frames of play.
        screen->pauseWindow->ContinueButtonClick();
        SettingTableTest::Frames(30);
        EXPECT_TRUE(shows());
    };
}

using Pause = Fernhollow::UI::PauseWindowBehavior;

// The keys depend on the window's layout. Four steps down from 1.0 leave sound at 0.6, five leave
// music at 0.5. The switch cases all go Down, Down, Right to the hurt flashes toggle; one Up from
// there is screen shake and two Ups is damage numbers, and Enter turns it from on to off. Moving a
// control in the window means changing these paths. Tests are named by index because GoogleTest
// does not accept the spaces in the case names.
INSTANTIATE_TEST_SUITE_P(
    Settings, SettingTableTest,
    ::testing::Values(
        SettingCase{"sound level",
                    {Key::LeftArrow, Key::LeftArrow, Key::LeftArrow, Key::LeftArrow},
                    0.6f,
                    [](auto& db) { return db.template GetSave<Fernhollow::Audio::AudioSave>("Audio").SoundVolume(); },
                    [](const auto& w) { return Level(w.soundSlider); },
                    [](const auto& p) { return Level(p.soundSlider); },
                    [](SettingPersistsTest& t) { EffectVolumeFollows(t, 0.6f); }},
        SettingCase{"music level",
                    {Key::DownArrow, Key::LeftArrow, Key::LeftArrow, Key::LeftArrow, Key::LeftArrow, Key::LeftArrow},
                    0.5f,
                    [](auto& db) { return db.template GetSave<Fernhollow::Audio::AudioSave>("Audio").MusicVolume(); },
                    [](const auto& w) { return Level(w.musicSlider); },
                    [](const auto& p) { return Level(p.musicSlider); },
                    [](SettingPersistsTest& t) { MusicFollows(t, 0.5f); }},
        SettingCase{
            "damage numbers",
            {Key::DownArrow, Key::DownArrow, Key::RightArrow, Key::UpArrow, Key::UpArrow, Key::Enter},
            0.0f,
            [](auto& db) { return On(db.template GetSave<DisplaySave>(DisplaySave::SAVE_NAME).DamageNumbers()); },
            [](const auto& w) { return On(w.damageNumbersToggle); },
            [](const auto& p) { return On(p.damageNumbersToggle); },
            RunShows(NumberShows, &Pause::damageNumbersToggle)},
        SettingCase{"screen shake",
                    {Key::DownArrow, Key::DownArrow, Key::RightArrow, Key::UpArrow, Key::Enter},
                    0.0f,
                    [](auto& db) { return On(db.template GetSave<DisplaySave>(DisplaySave::SAVE_NAME).ScreenShake()); },
                    [](const auto& w) { return On(w.screenShakeToggle); },
                    [](const auto& p) { return On(p.screenShakeToggle); },
                    RunShows(HitShakes, &Pause::screenShakeToggle)},
        SettingCase{"hurt flashes",
                    {Key::DownArrow, Key::DownArrow, Key::RightArrow, Key::Enter},
                    0.0f,
                    [](auto& db) { return On(db.template GetSave<DisplaySave>(DisplaySave::SAVE_NAME).Flashes()); },
                    [](const auto& w) { return On(w.flashesToggle); },
                    [](const auto& p) { return On(p.flashesToggle); },
                    RunShows(HitFlashes, &Pause::flashesToggle)}),
    [](const auto& info) { return std::to_string(info.index); });

} // namespace
