/*
 * Works the pause window by button, Escape, mouse and keyboard. Opening it stops time and takes
 * Escape away from the game screen, and the window fades in on real time. Its sliders and toggles
 * write straight to the audio and vibration settings. Continue closes in two steps, first no
 * longer open, then hidden with time running again after the fade; Exit ends the run, saves and
 * restores time at once. Slider tests aim at points computed from the track's world corners, so
 * the window must be built and shown first.
 */
#include "GameUIFixture.h"

#include "engine/input/Key.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/input/JoystickBehavior.h"
#include "game/ui/BackgroundTintUI.h"
#include "game/ui/GameScreenBehavior.h"
#include "game/ui/PauseWindowBehavior.h"
#include "game/ui/menu/ToggleBehavior.h"
#include "game/ui/menu/VolumeSliderBehavior.h"

namespace Fernhollow::UI::Testing {
namespace {

using Engine::Input::Key;
using Engine::Time::Clock;

class PauseWindowTest : public GameUITest {
protected:
    PauseWindowBehavior* Pause() const { return ui.pauseWindow; }
    Engine::Core::GameObject* PauseButton() const { return ui.gameScreen->pauseButton->GetGameObject(); }
    // Differs from IsOpen during the fade-out, when the window is already closed but its object is
    // still active.
    bool PauseShown() const { return Pause()->GetGameObject()->ActiveSelf(); }
    static Engine::Core::GameObject* Row(const Menu::VolumeSliderBehavior* volume)
    {
        return volume->slider->GetGameObject();
    }
    // A point on a slider's track, `t` of the way from its left end.
    static Engine::Core::Vector2 OnTrack(const Menu::VolumeSliderBehavior* volume, float t)
    {
        // Corners 0 and 2 are opposite ones, so they give both ends and the middle height. `t` is
        // not clamped: 1.3 lies past the right end by 0.3 of the track's length, which the drag
        // test uses.
        const auto corners = volume->slider->TrackRect()->GetWorldCorners();
        return {corners[0].x + t * (corners[2].x - corners[0].x), (corners[0].y + corners[2].y) / 2.0f};
    }
};

TEST_F(PauseWindowTest, PauseButtonStopsTimeAndContinueRestoresIt)
{
    Build();
    // The start mode matters at the end, where the stick comes back because joystick mode is still
    // active.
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
    // The sound slider takes the selection on opening, so keyboard play has a starting point.
    EXPECT_EQ(Selected(), Row(Pause()->soundSlider));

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

    // Two frames and no Settle, so the window is asked to close soon after it opened.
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
    // Must hold at the start, or the later check that the run has ended would prove nothing.
    ASSERT_TRUE(Stage().IsPlaying());
    Click(PauseButton());
    Settle();
    ASSERT_EQ(Clock::TimeScale(), 0.0f);

    Click(Pause()->exitButton->GetGameObject());
    // Checked right after the click, with no Settle: leaving does not wait for a fade as Continue
    // does.
    EXPECT_FALSE(Stage().IsPlaying()) << "an abandoned run is not offered for continuing";
    EXPECT_EQ(saves.saves, 1) << "the game controller's LoadMainMenu saved on the way out";
    EXPECT_EQ(Clock::TimeScale(), 1.0f);
    EXPECT_EQ(audio.Count(ButtonClickSound::BUTTON_CLICK_HASH), 2);
}

TEST_F(PauseWindowTest, ControlsShowTheSettingsAndChangeThem)
{
    // Set before Build with values that differ between the controls, so a control showing another
    // one's setting would be noticed.
    audio.soundVolume = 0.3f;
    audio.musicVolume = 1.0f;
    vibration.enabled = false;
    Build();
    Click(PauseButton());
    Settle();
    EXPECT_FLOAT_EQ(Pause()->soundSlider->Level(), 0.3f);
    EXPECT_EQ(Pause()->soundSlider->valueLabel->GetText(), "30%");
    EXPECT_FLOAT_EQ(Pause()->musicSlider->Level(), 1.0f);
    EXPECT_FALSE(Pause()->vibrationToggle->IsOn());
    EXPECT_TRUE(Pause()->damageNumbersToggle->IsOn());
    EXPECT_TRUE(Pause()->screenShakeToggle->IsOn());
    EXPECT_TRUE(Pause()->flashesToggle->IsOn());
    // Showing the settings wrote nothing back.
    EXPECT_FLOAT_EQ(audio.soundVolume, 0.3f);
    EXPECT_FLOAT_EQ(audio.musicVolume, 1.0f);
    const int clicks = audio.Count(ButtonClickSound::BUTTON_CLICK_HASH);

    // A click on the track sets the level under the pointer, in tenths.
    ClickAt(OnTrack(Pause()->soundSlider, 0.72f));
    // 0.72 of the track snaps to the nearest tenth, 0.7, and the label follows as a percentage.
    EXPECT_FLOAT_EQ(audio.soundVolume, 0.7f);
    EXPECT_EQ(Pause()->soundSlider->valueLabel->GetText(), "70%");
    ClickAt(OnTrack(Pause()->musicSlider, 0.0f));
    EXPECT_EQ(audio.musicVolume, 0.0f) << "the left end is silence";
    // A click on the label only selects the row.
    Click(Pause()->soundSlider->GetTransform()->Find("Label")->GetGameObject());
    EXPECT_FLOAT_EQ(audio.soundVolume, 0.7f);
    EXPECT_EQ(Selected(), Row(Pause()->soundSlider));

    Click(Pause()->vibrationToggle->toggleButton->GetGameObject());
    EXPECT_TRUE(vibration.enabled);
    // The three changes are the sound level, the music level and the vibration toggle.
    EXPECT_EQ(audio.Count(ButtonClickSound::BUTTON_CLICK_HASH), clicks + 3)
        << "each change clicks, the label click does not";
}

TEST_F(PauseWindowTest, DraggingASliderFollowsThePointer)
{
    audio.musicVolume = 0.5f;
    Build();
    Click(PauseButton());
    Settle();
    // Pressing in the middle matches the present level of 0.5, so the changes that follow come
    // from the drag.
    script->MoveMouse(OnTrack(Pause()->musicSlider, 0.5f));
    script->PressMouseButton();
    Frames(1);
    // The last point lies beyond the track; the drag goes on there and the level stops at 1.
    for (float t : {0.6f, 0.8f, 1.3f}) {
        script->MoveMouse(OnTrack(Pause()->musicSlider, t));
        Frames(1);
    }
    EXPECT_EQ(audio.musicVolume, 1.0f) << "past the right end holds the top";
    // The button is still down, so the slider must come back from the end stop: 0.21 snaps to 0.2.
    script->MoveMouse(OnTrack(Pause()->musicSlider, 0.21f));
    Frames(1);
    script->ReleaseMouseButton();
    Frames(1);
    EXPECT_FLOAT_EQ(audio.musicVolume, 0.2f);
    EXPECT_EQ(Pause()->musicSlider->valueLabel->GetText(), "20%");
}

TEST_F(PauseWindowTest, KeyboardReachesEveryControlFromTheSoundSlider)
{
    audio.soundVolume = 1.0f;
    Build();
    Tap(Key::Escape);
    Frames(2);
    EXPECT_EQ(Selected(), Row(Pause()->soundSlider));
    // Left and right set the level of the selected slider and stay on it.
    Tap(Key::LeftArrow);
    Tap(Key::LeftArrow);
    // A key press moves the level by a tenth: two to the left from 1.0 give 0.8, one to the right
    // gives 0.9.
    EXPECT_FLOAT_EQ(audio.soundVolume, 0.8f);
    EXPECT_EQ(Selected(), Row(Pause()->soundSlider));
    Tap(Key::RightArrow);
    EXPECT_FLOAT_EQ(audio.soundVolume, 0.9f);
    Tap(Key::DownArrow);
    EXPECT_EQ(Selected(), Row(Pause()->musicSlider));
    Tap(Key::DownArrow);
    EXPECT_EQ(Selected(), Pause()->vibrationToggle->toggleButton->GetGameObject());
    // The seen column beside it.
    Tap(Key::RightArrow);
    // Right from the vibration toggle lands on the lowest of the three toggles in the other
    // column; going up from there meets screen shake, then damage numbers.
    EXPECT_EQ(Selected(), Pause()->flashesToggle->toggleButton->GetGameObject());
    Tap(Key::Enter);
    EXPECT_FALSE(Pause()->flashesToggle->IsOn());
    Tap(Key::UpArrow);
    EXPECT_EQ(Selected(), Pause()->screenShakeToggle->toggleButton->GetGameObject());
    Tap(Key::UpArrow);
    EXPECT_EQ(Selected(), Pause()->damageNumbersToggle->toggleButton->GetGameObject());
    // Three steps down: screen shake, flashes, then the buttons below.
    Tap(Key::DownArrow);
    Tap(Key::DownArrow);
    Tap(Key::DownArrow);
    Engine::Core::GameObject* below = Selected();
    // Either button is accepted, because Right leads to Continue from both: it moves there from
    // Exit and stays when already on it.
    EXPECT_TRUE(below == Pause()->continueButton->GetGameObject() || below == Pause()->exitButton->GetGameObject());
    Tap(Key::RightArrow);
    EXPECT_EQ(Selected(), Pause()->continueButton->GetGameObject());
    Tap(Key::Enter);
    EXPECT_FALSE(Pause()->IsOpen());
}

} // namespace
} // namespace Fernhollow::UI::Testing
