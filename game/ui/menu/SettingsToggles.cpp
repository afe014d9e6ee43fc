/*
 * Connects settings controls to the services and the save record behind them. Bind handles two
 * volume sliders and the vibration switch, while BindDisplay runs three switches through one
 * shared helper. The handlers look their target up again at each change instead of keeping the
 * pointer read while binding. No subscription token is kept, so binding the same control twice
 * would leave two handlers on it.
 */
#include "game/ui/menu/SettingsToggles.h"

#include "game/audio/IAudioManager.h"
#include "game/audio/IVibrationManager.h"
#include "game/run/GameController.h"
#include "game/save/DisplaySave.h"
#include "game/ui/menu/ToggleBehavior.h"
#include "game/ui/menu/VolumeSliderBehavior.h"

namespace Fernhollow::Menu {

void SettingsToggles::Bind(VolumeSliderBehavior* sound, VolumeSliderBehavior* music, ToggleBehavior* vibration)
{
    const Audio::IAudioManager* audio = GameController::AudioManager();
    const Vibration::IVibrationManager* vibrationManager = GameController::VibrationManager();
    if (sound) {
        sound->SetLevel(audio ? audio->SoundVolume() : 0.0f);
    }
    if (music) {
        music->SetLevel(audio ? audio->MusicVolume() : 0.0f);
    }
    if (vibration) {
        // SetToggle raises onChanged, so it has to come before the subscription below.
        vibration->SetToggle(vibrationManager && vibrationManager->IsVibrationEnabled());
    }
    if (sound) {
        sound->onChanged.Subscribe([](float level) {
            if (Audio::IAudioManager* manager = GameController::AudioManager()) {
                manager->SetSoundVolume(level);
            }
        });
    }
    if (music) {
        music->onChanged.Subscribe([](float level) {
            if (Audio::IAudioManager* manager = GameController::AudioManager()) {
                manager->SetMusicVolume(level);
            }
        });
    }
    if (vibration) {
        vibration->onChanged.Subscribe([](bool on) {
            if (Vibration::IVibrationManager* manager = GameController::VibrationManager()) {
                manager->SetVibrationEnabled(on);
            }
        });
    }
}

void SettingsToggles::BindDisplay(ToggleBehavior* damageNumbers, ToggleBehavior* screenShake, ToggleBehavior* flashes)
{
    using Save::DisplaySave;
    const DisplaySave* display = DisplaySave::Current();
    // The getter and setter arrive as member pointers, so one body serves each switch and a pair
    // must name the same setting.
    const auto bind = [display](ToggleBehavior* toggle, bool (DisplaySave::*read)() const,
                                void (DisplaySave::*write)(bool)) {
        if (toggle == nullptr) {
            return;
        }
        // Without a record the switch shows on, unlike vibration, which shows off without its
        // service.
        toggle->SetToggle(display == nullptr || (display->*read)());
        // Captures only the setter, not `display`, so the handler does not depend on that record
        // staying alive.
        toggle->onChanged.Subscribe([write](bool on) {
            if (DisplaySave* record = DisplaySave::Current()) {
                (record->*write)(on);
            }
        });
    };
    bind(damageNumbers, &DisplaySave::DamageNumbers, &DisplaySave::SetDamageNumbers);
    bind(screenShake, &DisplaySave::ScreenShake, &DisplaySave::SetScreenShake);
    bind(flashes, &DisplaySave::Flashes, &DisplaySave::SetFlashes);
}

} // namespace Fernhollow::Menu
