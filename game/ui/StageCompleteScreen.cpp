/*
 * Shows the result of a completed stage and leads back to the main menu. Show starts the fade-in,
 * fills the story from a fresh RunSummary, plays the sound, then selects the default button and
 * starts listening for input changes. A click on the button undoes the listening, restores the
 * time scale and loads the menu, once per showing.
 */
#include "game/ui/StageCompleteScreen.h"

#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "game/audio/IAudioManager.h"
#include "game/run/GameController.h"
#include "game/run/RunSummary.h"
#include "game/ui/RunStoryPanel.h"

namespace Fernhollow::UI {

void StageCompleteScreen::Awake()
{
    StageEndScreenBehavior::Awake();
    if (button) {
        subscribedButton = button->SelfRef<Engine::UI::Button>();
        clickToken = button->OnClick().Subscribe([this] { OnButtonClicked(); });
    }
}

void StageCompleteScreen::OnDestroy()
{
    if (Engine::UI::Button* b = subscribedButton.Get(); b && clickToken != 0) {
        b->OnClick().Unsubscribe(clickToken);
    }
    clickToken = 0;
    StageEndScreenBehavior::OnDestroy();
}

void StageCompleteScreen::Show(std::function<void()> onFinish)
{
    // Cleared on every showing, or a click made in an earlier one would leave the button dead.
    leaving = false;
    FadeIn(std::move(onFinish));
    FillResults();
    if (Audio::IAudioManager* audio = GameController::AudioManager()) {
        audio->PlaySound(STAGE_COMPLETE_HASH, 1.0f, 1.0f);
    }
    SelectDefault();
    SubscribeInputChanged();
}

void StageCompleteScreen::FillResults()
{
    if (story) {
        story->Fill(RunSummary::Capture());
    }
}

// The click sound comes from the button's click hook.
void StageCompleteScreen::OnButtonClicked()
{
    // The scene change takes a few frames; a second click must not start another.
    if (leaving) {
        return;
    }
    leaving = true;
    // The screen is shown with game time stopped, so the scale is restored before the menu loads.
    Engine::Time::Clock::SetTimeScale(1.0f);
    UnsubscribeInputChanged();
    GameController::LoadMainMenu();
}

} // namespace Fernhollow::UI
