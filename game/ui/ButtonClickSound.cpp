/*
 * Plays the click sound from one hook on Button, looking the audio manager up at each click, so a
 * click without one is silent. The installed flag only answers IsInstalled.
 */
#include "game/ui/ButtonClickSound.h"

#include "engine/ui/Button.h"
#include "game/audio/IAudioManager.h"
#include "game/run/GameController.h"

namespace Fernhollow::UI {

namespace {
bool installed = false;
}

void ButtonClickSound::Install()
{
    Engine::UI::Button::SetClickHook([](Engine::UI::Selectable&) {
        if (Audio::IAudioManager* audio = GameController::AudioManager()) {
            audio->PlaySound(BUTTON_CLICK_HASH, 1.0f, 1.0f);
        }
    });
    installed = true;
}

void ButtonClickSound::Uninstall()
{
    Engine::UI::Button::SetClickHook({});
    installed = false;
}

bool ButtonClickSound::IsInstalled() { return installed; }

} // namespace Fernhollow::UI
