/*
 * Runs the settings window from opening to closing. Start binds the controls a frame later, and
 * Open activates the object, then defers the selection and the back action by a frame while
 * listening for input mode changes at once. Back input is passed to the back button, so both ways
 * out end in the callback given to Init. Close and OnDestroy both drop the input subscriptions.
 */
#include "game/ui/menu/SettingsWindowBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "game/ui/menu/MenuSelection.h"
#include "game/ui/menu/SettingsToggles.h"
#include "game/ui/menu/ToggleBehavior.h"
#include "game/ui/menu/VolumeSliderBehavior.h"

namespace Fernhollow::Menu {

void SettingsWindowBehavior::Awake()
{
    if (exitButton) {
        exitButton->OnClick().Subscribe([this] { OnExitButtonClicked(); });
    }
}

void SettingsWindowBehavior::Init(std::function<void()> onBackButtonClicked)
{
    if (backButton && onBackButtonClicked) {
        backButton->OnClick().Subscribe(std::move(onBackButtonClicked));
    }
    if (exitButton) {
        exitButton->GetGameObject()->SetActive(false);
    }
}

void SettingsWindowBehavior::Start()
{
    MenuSelection::DoNextFrame(this, [this] { InitToggles(); });
}

// Covers a window destroyed while open, whose input handlers hold a bare `this`.
void SettingsWindowBehavior::OnDestroy() { input.UnsubscribeAll(); }

void SettingsWindowBehavior::InitToggles()
{
    // This method is public and also runs deferred from Start; a second pass would subscribe every
    // control twice.
    if (togglesReady) {
        return;
    }
    SettingsToggles::Bind(soundSlider, musicSlider, vibrationToggle);
    SettingsToggles::BindDisplay(damageNumbersToggle, screenShakeToggle, flashesToggle);
    togglesReady = true;
}

void SettingsWindowBehavior::Open()
{
    // Comes first because the deferred action below runs only if this object is active on the next
    // frame.
    GetGameObject()->SetActive(true);
    // UI/Back waits a frame: the key that opened the window must not close it.
    MenuSelection::DoNextFrame(this, [this] {
        SelectSoundSlider();
        input.SubscribePerformed(UI::WindowInputHooks::UIAction::Back, [this] { OnBackInputClicked(); });
    });
    input.SubscribeInputChanged(
        [this](Input::InputType previous, Input::InputType current) { OnInputChanged(previous, current); });
}

void SettingsWindowBehavior::Close()
{
    GetGameObject()->SetActive(false);
    input.UnsubscribeAll();
}

void SettingsWindowBehavior::OnBackInputClicked()
{
    if (backButton) {
        backButton->Press();
    }
}

void SettingsWindowBehavior::OnInputChanged(Input::InputType previous, Input::InputType)
{
    // Only the mode being left counts: after UIJoystick the selection returns to the sound slider,
    // whatever the new mode is.
    if (previous == Input::InputType::UIJoystick) {
        MenuSelection::DoNextFrame(this, [this] { SelectSoundSlider(); });
    }
}

void SettingsWindowBehavior::SelectSoundSlider()
{
    if (soundSlider) {
        soundSlider->Select();
    }
}

void SettingsWindowBehavior::OnExitButtonClicked() { Engine::Platform::Platform::Quit(); }

} // namespace Fernhollow::Menu
