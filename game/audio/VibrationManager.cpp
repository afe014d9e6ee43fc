/*
 * Sends a vibration request either to the current gamepad or to the device's vibrator, depending
 * on which input is active. Awake keeps one instance and registers it; Start fetches the saved
 * setting and creates the device handler, so device pulses need Start to have run. A gamepad pulse
 * normally switches the motors on and leaves it to a timer to switch them off.
 */
#include "game/audio/VibrationManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Gamepad.h"
#include "engine/input/InputSystem.h"
#include "game/audio/AndroidVibrationHandler.h"
#include "game/easing/EasingManager.h"
#include "game/input/IInputManager.h"
#include "game/run/GameController.h"
#include "game/save/ISaveManager.h"

#include <cstdint>

namespace Fernhollow::Vibration {

namespace {

Engine::Input::Gamepad* CurrentGamepad()
{
    Engine::Input::InputSystem* input = Engine::Input::InputSystem::Active();
    return input ? input->CurrentGamepad() : nullptr;
}

// Follows the active input rather than whether a pad is plugged in; without an input manager the
// answer is false, so pulses go to the device.
bool GamepadMode()
{
    Input::IInputManager* input = GameController::InputManager();
    return input && input->ActiveInput() == Input::InputType::Gamepad;
}

} // namespace

void VibrationManager::Awake()
{
    // One vibration service per process: a second copy (the main menu loaded again) goes.
    if (dynamic_cast<VibrationManager*>(GameController::VibrationManager()) != nullptr) {
        duplicate = true;
        Engine::Core::Destroy(GetGameObject());
        return;
    }
    Engine::Core::SceneManager::DontDestroyOnLoad(GetGameObject());
    GameController::RegisterVibrationManager(this);
}

void VibrationManager::Start()
{
    if (duplicate) {
        return;
    }
    Save::ISaveManager* saveManager = GameController::SaveManager();
    if (VibrationSave* record = saveManager ? saveManager->GetSave<VibrationSave>(SAVE_NAME) : nullptr) {
        save = record;
    } else {
        Engine::Core::Log::Warning("VibrationManager: no \"Vibration\" save record; the setting will not be kept");
    }
    // Switched on at every start, whatever was stored.
    save->SetIsVibrationEnabled(true);
    vibrationHandler = std::make_unique<AndroidVibrationHandler>();
}

void VibrationManager::OnDestroy()
{
    if (duplicate) {
        return;
    }
    if (gamepadStopTimer) {
        gamepadStopTimer->Stop();
        gamepadStopTimer.reset();
    }
    if (GameController::VibrationManager() == this) {
        GameController::RegisterVibrationManager(nullptr);
    }
}

void VibrationManager::Vibrate(float duration, float intensity)
{
    if (duration <= 0.0f || !IsVibrationEnabled()) {
        return;
    }
    if (!GamepadMode()) {
        vibrationHandler->Vibrate(duration, intensity);
        return;
    }
    RumbleGamepad(duration, intensity);
}

void VibrationManager::RumbleGamepad(float duration, float intensity)
{
    Engine::Input::Gamepad* gamepad = CurrentGamepad();
    if (!gamepad) {
        return;
    }
    // Cancels the previous stop, which would cut this pulse short: with 0.5 s pulses at 0 and 0.3
    // s, the old timer would stop the motors at 0.5 instead of 0.8.
    if (gamepadStopTimer) {
        gamepadStopTimer->Stop();
        gamepadStopTimer.reset();
    }
    if (!Easing::EasingManager::Instance()) {
        // Nothing could stop the motors later: let the pad time the pulse itself.
        gamepad->Rumble(intensity, intensity, static_cast<std::uint32_t>(duration * 1000.0f));
        return;
    }
    gamepad->SetMotorSpeeds(intensity, intensity);
    // Scaled time: a pause right after a pulse keeps the pad rumbling until play resumes.
    gamepadStopTimer = Easing::EasingManager::DoAfter(
        duration,
        [] {
            // Looks the pad up again when the timer fires, because the one that was started may
            // have gone or been replaced by then. The callback captures nothing, so it holds no
            // pointer to either the pad or the manager.
            if (Engine::Input::Gamepad* current = CurrentGamepad()) {
                current->SetMotorSpeeds(0.0f, 0.0f);
            }
        },
        false);
}

} // namespace Fernhollow::Vibration
