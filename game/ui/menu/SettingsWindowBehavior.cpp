#include "game/ui/menu/SettingsWindowBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "game/audio/IAudioManager.h"
#include "game/audio/IVibrationManager.h"
#include "game/run/GameController.h"
#include "game/ui/menu/MenuSelection.h"
#include "game/ui/menu/ToggleBehavior.h"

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

void SettingsWindowBehavior::OnDestroy() { input.UnsubscribeAll(); }

void SettingsWindowBehavior::InitToggles()
{
    if (togglesReady) {
        return;
    }
    const Audio::IAudioManager* audio = GameController::AudioManager();
    const Vibration::IVibrationManager* vibration = GameController::VibrationManager();
    if (soundToggle) {
        soundToggle->SetToggle(audio && audio->SoundVolume() != 0.0f);
    }
    if (musicToggle) {
        musicToggle->SetToggle(audio && audio->MusicVolume() != 0.0f);
    }
    if (vibrationToggle) {
        vibrationToggle->SetToggle(vibration && vibration->IsVibrationEnabled());
    }
    // Subscribed only now, so showing the current values writes nothing back.
    if (soundToggle) {
        soundToggle->onChanged.Subscribe([](bool on) {
            if (Audio::IAudioManager* manager = GameController::AudioManager()) {
                manager->SetSoundVolume(on ? 1.0f : 0.0f);
            }
        });
    }
    if (musicToggle) {
        musicToggle->onChanged.Subscribe([](bool on) {
            if (Audio::IAudioManager* manager = GameController::AudioManager()) {
                manager->SetMusicVolume(on ? 1.0f : 0.0f);
            }
        });
    }
    if (vibrationToggle) {
        vibrationToggle->onChanged.Subscribe([](bool on) {
            if (Vibration::IVibrationManager* manager = GameController::VibrationManager()) {
                manager->SetVibrationEnabled(on);
            }
        });
    }
    togglesReady = true;
}

void SettingsWindowBehavior::Open()
{
    GetGameObject()->SetActive(true);
    // UI/Back waits a frame: the key that opened the window must not close it.
    MenuSelection::DoNextFrame(this, [this] {
        SelectSoundToggle();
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
    if (previous == Input::InputType::UIJoystick) {
        MenuSelection::DoNextFrame(this, [this] { SelectSoundToggle(); });
    }
}

void SettingsWindowBehavior::SelectSoundToggle()
{
    if (soundToggle) {
        soundToggle->Select();
    }
}

void SettingsWindowBehavior::OnExitButtonClicked() { Engine::Platform::Platform::Quit(); }

} // namespace Fernhollow::Menu
