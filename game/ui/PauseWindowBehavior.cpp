/*
 * Runs the pause window around a time scale of 0. Open activates the object, starts the fade-in,
 * stops time and leaves focus and Back input to the next frame; Close starts the fade-out and
 * leaves deactivation, the time scale and OnClosed to a finish step. Continue and Back both lead
 * to Close, while exit bypasses it and goes to the main menu. Deferred callbacks reach the window
 * through a Ref and check it, as the window may be gone when they run.
 */
#include "game/ui/PauseWindowBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "game/abilities/ui/AbilitiesIndicatorsListBehavior.h"
#include "game/easing/EasingExtensions.h"
#include "game/easing/EasingManager.h"
#include "game/run/GameController.h"
#include "game/run/StageController.h"
#include "game/save/ISaveManager.h"
#include "game/save/StageSave.h"
#include "game/ui/menu/SettingsToggles.h"
#include "game/ui/menu/ToggleBehavior.h"
#include "game/ui/menu/VolumeSliderBehavior.h"

namespace Fernhollow::UI {

using Easing::EasingExtensions;
using Engine::Time::Clock;

void PauseWindowBehavior::Awake()
{
    if (continueButton) {
        // Kept so that OnDestroy can unsubscribe through a reference it checks for null, not
        // through the raw authored pointer.
        subscribedContinue = continueButton->SelfRef<Engine::UI::Button>();
        continueToken = continueButton->OnClick().Subscribe([this] { ContinueButtonClick(); });
    }
    if (exitButton) {
        subscribedExit = exitButton->SelfRef<Engine::UI::Button>();
        exitToken = exitButton->OnClick().Subscribe([this] { ExitButtonClick(); });
    }
    // Fetched at once, not on the first frame: exit may be chosen in the frame the window opens.
    if (Save::ISaveManager* saves = GameController::SaveManager()) {
        stageSave = saves->GetSave<StageSave>("Stage");
    }
}

void PauseWindowBehavior::Start() { InitToggles(); }

void PauseWindowBehavior::InitToggles()
{
    if (togglesInitialised) {
        return;
    }
    togglesInitialised = true;
    Menu::SettingsToggles::Bind(soundSlider, musicSlider, vibrationToggle);
    Menu::SettingsToggles::BindDisplay(damageNumbersToggle, screenShakeToggle, flashesToggle);
}

void PauseWindowBehavior::Open()
{
    GetGameObject()->SetActive(true);
    isOpen = true;
    // A fade-out still running from Close would otherwise reach its finish step, deactivating the
    // reopened window and restarting time.
    EasingExtensions::StopIfExists(fade);
    if (canvasGroup) {
        canvasGroup->SetAlpha(0.0f);
        // The fade must use unscaled time, because the scale of 0 set below would freeze it.
        fade = EasingExtensions::DoAlpha(canvasGroup, 1.0f, FADE_SECONDS)->SetUnscaledTime(true);
    }
    Clock::SetTimeScale(0.0f);
    for (Abilities::AbilitiesIndicatorsListBehavior* list : pauseAbilitiesLists) {
        if (list) {
            list->Show();
            list->Refresh();
        }
    }
    // Next frame: the Escape that opened the window must not close it again.
    EasingExtensions::StopIfExists(nextFrame);
    auto self = SelfRef<PauseWindowBehavior>();
    nextFrame = Easing::EasingManager::DoNextFrame([self] {
        PauseWindowBehavior* window = self.Get();
        // If the window was closed or destroyed within the frame, neither focus nor the Back
        // subscription is taken.
        if (!window || !window->isOpen) {
            return;
        }
        if (Engine::UI::EventSystem* events = Engine::UI::EventSystem::Current()) {
            events->SetSelectedGameObject(nullptr);
        }
        if (window->soundSlider) {
            window->soundSlider->Select();
        }
        window->inputHooks.SubscribePerformed(WindowInputHooks::UIAction::Back, [self] {
            if (PauseWindowBehavior* w = self.Get()) {
                w->OnBackInputClicked();
            }
        });
    });
    inputHooks.SubscribeInputChanged([self](Input::InputType previous, Input::InputType current) {
        if (PauseWindowBehavior* window = self.Get()) {
            window->OnInputChanged(previous, current);
        }
    });
}

void PauseWindowBehavior::Close()
{
    // isOpen drops as the fade-out begins, so a second Close during the fade returns here and the
    // closing events are not raised twice.
    if (!isOpen) {
        return;
    }
    isOpen = false;
    EasingExtensions::StopIfExists(fade);
    EasingExtensions::StopIfExists(nextFrame);
    EasingExtensions::StopIfExists(selectNextFrame);
    auto self = SelfRef<PauseWindowBehavior>();
    // Runs when the fade-out ends, so game time stays stopped until the window is gone. OnClosed
    // comes last: its listeners find the object inactive, the time scale at 1 and the input hooks
    // removed.
    auto finish = [self] {
        PauseWindowBehavior* window = self.Get();
        if (!window) {
            return;
        }
        window->GetGameObject()->SetActive(false);
        Clock::SetTimeScale(1.0f);
        window->inputHooks.UnsubscribeInputChanged();
        window->inputHooks.UnsubscribePerformed(WindowInputHooks::UIAction::Back);
        window->OnClosed.Invoke();
    };
    if (canvasGroup) {
        fade = EasingExtensions::DoAlpha(canvasGroup, 0.0f, FADE_SECONDS)->SetUnscaledTime(true)->SetOnFinish(finish);
        OnStartedClosing.Invoke();
    } else {
        // Without a canvas group there is no fade to wait for, but OnStartedClosing still comes
        // before OnClosed.
        OnStartedClosing.Invoke();
        finish();
    }
}

// The click sound of both buttons comes from the click hook.
void PauseWindowBehavior::ContinueButtonClick() { Close(); }

void PauseWindowBehavior::OnBackInputClicked()
{
    // Pressing the button instead of calling Close makes Back take the same path as choosing to
    // continue.
    if (continueButton) {
        continueButton->Press();
    }
}

void PauseWindowBehavior::ExitButtonClick()
{
    // Close does not run on this path, so its finish step cannot restore the time scale; it has to
    // happen here before the stage is left.
    Clock::SetTimeScale(1.0f);
    // The run is abandoned: it will not be offered for continuing.
    if (stageSave) {
        stageSave->SetIsPlaying(false);
    }
    StageController::ReturnToMainMenu();
}

void PauseWindowBehavior::OnInputChanged(Input::InputType prev, Input::InputType current)
{
    (void)current;
    // Only a change away from the joystick moves the selection, whatever the new input type is.
    if (prev == Input::InputType::UIJoystick) {
        SelectSoundSliderNextFrame();
    }
}

void PauseWindowBehavior::SelectSoundSliderNextFrame()
{
    // A newer request replaces the pending one, so several input changes within a frame select the
    // slider once. The callback checks isOpen again because Close may come first.
    EasingExtensions::StopIfExists(selectNextFrame);
    auto self = SelfRef<PauseWindowBehavior>();
    selectNextFrame = Easing::EasingManager::DoNextFrame([self] {
        PauseWindowBehavior* window = self.Get();
        if (window && window->isOpen && window->soundSlider) {
            window->soundSlider->Select();
        }
    });
}

void PauseWindowBehavior::OnDestroy()
{
    inputHooks.UnsubscribeAll();
    EasingExtensions::StopIfExists(fade);
    EasingExtensions::StopIfExists(nextFrame);
    EasingExtensions::StopIfExists(selectNextFrame);
    // A token of 0 means Awake never subscribed to this button.
    if (Engine::UI::Button* b = subscribedContinue.Get(); b && continueToken != 0) {
        b->OnClick().Unsubscribe(continueToken);
    }
    if (Engine::UI::Button* b = subscribedExit.Get(); b && exitToken != 0) {
        b->OnClick().Unsubscribe(exitToken);
    }
    continueToken = 0;
    exitToken = 0;
}

} // namespace Fernhollow::UI
