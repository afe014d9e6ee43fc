#include "GameUIFixture.h"

#include "engine/input/Key.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/input/JoystickBehavior.h"
#include "game/ui/BackgroundTintUI.h"
#include "game/ui/GameScreenBehavior.h"
#include "game/ui/PauseWindowBehavior.h"
#include "game/ui/menu/ToggleBehavior.h"

namespace Fernhollow::UI::Testing {
namespace {

using Engine::Input::Key;
using Engine::Time::Clock;

class PauseWindowTest : public GameUITest {
protected:
    PauseWindowBehavior* Pause() const { return ui.pauseWindow; }
    Engine::Core::GameObject* PauseButton() const { return ui.gameScreen->pauseButton->GetGameObject(); }
    bool PauseShown() const { return Pause()->GetGameObject()->ActiveSelf(); }
};

TEST_F(PauseWindowTest, PauseButtonStopsTimeAndContinueRestoresIt)
{
    Build();
    ASSERT_EQ(input->ActiveInput(), Input::InputType::UIJoystick);
    ASSERT_TRUE(ui.joystick->IsEnabled());

    Click(PauseButton());
    EXPECT_TRUE(PauseShown());
    EXPECT_TRUE(Pause()->IsOpen());
    EXPECT_EQ(Clock::TimeScale(), 0.0f);
    EXPECT_EQ(audio.Count(ButtonClickSound::BUTTON_CLICK_HASH), 1);
    EXPECT_TRUE(ui.backgroundTint->IsShown());
    EXPECT_FALSE(ui.joystick->IsEnabled()) << "the joystick resets and hides while paused";
    EXPECT_FALSE(ui.gameScreen->IsSettingsInputSubscribed());

    // The window fades in on real time although game time stands still.
    Settle();
    EXPECT_FLOAT_EQ(Pause()->canvasGroup->Alpha(), 1.0f);
    EXPECT_EQ(Clock::TimeScale(), 0.0f);
    EXPECT_EQ(Selected(), Pause()->soundToggle->toggleButton->GetGameObject());

    Click(Pause()->continueButton->GetGameObject());
    EXPECT_EQ(audio.Count(ButtonClickSound::BUTTON_CLICK_HASH), 2);
    // Time comes back only once the fade-out has ended.
    EXPECT_EQ(Clock::TimeScale(), 0.0f);
    EXPECT_TRUE(PauseShown());
    Settle();
    EXPECT_EQ(Clock::TimeScale(), 1.0f);
    EXPECT_FALSE(PauseShown());
    EXPECT_FALSE(ui.backgroundTint->IsShown());
    EXPECT_TRUE(ui.joystick->IsEnabled()) << "back in joystick mode the stick shows again";
    EXPECT_TRUE(ui.gameScreen->IsSettingsInputSubscribed());
}

TEST_F(PauseWindowTest, EscapePausesAndEscapeAgainContinues)
{
    Build();
    Tap(Key::Escape);
    ASSERT_TRUE(Pause()->IsOpen()) << "the press that opened the window must not close it";
    EXPECT_EQ(Clock::TimeScale(), 0.0f);
    EXPECT_EQ(audio.Count(ButtonClickSound::BUTTON_CLICK_HASH), 1) << "Escape clicks the pause button";
    // Keyboard mode: the stick stays hidden after the window closes.
    EXPECT_EQ(input->ActiveInput(), Input::InputType::Keyboard);

    Frames(2);
    Tap(Key::Escape);
    EXPECT_FALSE(Pause()->IsOpen());
    Settle();
    EXPECT_EQ(Clock::TimeScale(), 1.0f);
    EXPECT_FALSE(PauseShown());
    EXPECT_FALSE(ui.joystick->IsEnabled());

    // And once more: Escape is listened to again.
    Tap(Key::Escape);
    EXPECT_TRUE(Pause()->IsOpen());
}

TEST_F(PauseWindowTest, ExitAbandonsTheRunAndLeavesForTheMainMenu)
{
    Build();
    ASSERT_TRUE(Stage().IsPlaying());
    Click(PauseButton());
    Settle();
    ASSERT_EQ(Clock::TimeScale(), 0.0f);

    Click(Pause()->exitButton->GetGameObject());
    EXPECT_FALSE(Stage().IsPlaying()) << "an abandoned run is not offered for continuing";
    EXPECT_EQ(saves.saves, 1) << "the game controller's LoadMainMenu saved on the way out";
    EXPECT_EQ(Clock::TimeScale(), 1.0f);
    EXPECT_EQ(audio.Count(ButtonClickSound::BUTTON_CLICK_HASH), 2);
}

TEST_F(PauseWindowTest, TogglesShowTheSettingsAndChangeThem)
{
    audio.soundVolume = 0.0f;
    audio.musicVolume = 1.0f;
    vibration.enabled = false;
    Build();
    Click(PauseButton());
    Settle();
    EXPECT_FALSE(Pause()->soundToggle->IsOn());
    EXPECT_TRUE(Pause()->musicToggle->IsOn());
    EXPECT_FALSE(Pause()->vibrationToggle->IsOn());
    // Showing the settings wrote nothing back.
    EXPECT_EQ(audio.soundVolume, 0.0f);
    EXPECT_EQ(audio.musicVolume, 1.0f);

    Click(Pause()->soundToggle->toggleButton->GetGameObject());
    EXPECT_EQ(audio.soundVolume, 1.0f);
    Click(Pause()->musicToggle->toggleButton->GetGameObject());
    EXPECT_EQ(audio.musicVolume, 0.0f);
    Click(Pause()->vibrationToggle->toggleButton->GetGameObject());
    EXPECT_TRUE(vibration.enabled);
    EXPECT_EQ(audio.Count(ButtonClickSound::BUTTON_CLICK_HASH), 4);
}

TEST_F(PauseWindowTest, KeyboardReachesEveryControlFromTheSoundToggle)
{
    Build();
    Tap(Key::Escape);
    Frames(2);
    EXPECT_EQ(Selected(), Pause()->soundToggle->toggleButton->GetGameObject());
    Tap(Key::DownArrow);
    EXPECT_EQ(Selected(), Pause()->musicToggle->toggleButton->GetGameObject());
    Tap(Key::DownArrow);
    EXPECT_EQ(Selected(), Pause()->vibrationToggle->toggleButton->GetGameObject());
    Tap(Key::DownArrow);
    Engine::Core::GameObject* below = Selected();
    EXPECT_TRUE(below == Pause()->continueButton->GetGameObject() || below == Pause()->exitButton->GetGameObject());
    Tap(Key::RightArrow);
    EXPECT_EQ(Selected(), Pause()->continueButton->GetGameObject());
    Tap(Key::Enter);
    EXPECT_FALSE(Pause()->IsOpen());
}

} // namespace
} // namespace Fernhollow::UI::Testing
