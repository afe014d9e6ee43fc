#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/audio/IVibrationManager.h"
#include "game/audio/SimpleVibrationHandler.h"
#include "game/save/VibrationSave.h"

#include <memory>

namespace Fernhollow::Easing {
class IEasingCoroutine;
}

namespace Fernhollow::Vibration {

// Short haptic pulses: to the phone's vibrator, or to the gamepad's motors
// while the player plays with a gamepad. One per process; survives scene loads.
class VibrationManager : public Engine::Core::Component, public IVibrationManager {
public:
    static constexpr const char* SAVE_NAME = "Vibration";

    static constexpr float LIGHT_DURATION = 0.08f;
    static constexpr float LIGHT_INTENSITY = 0.4f;
    static constexpr float MEDIUM_DURATION = 0.1f;
    static constexpr float MEDIUM_INTENSITY = 0.6f;
    static constexpr float STRONG_DURATION = 0.15f;
    static constexpr float STRONG_INTENSITY = 1.0f;

    bool IsVibrationEnabled() const override { return save->IsVibrationEnabled(); }
    void SetVibrationEnabled(bool enabled) override { save->SetIsVibrationEnabled(enabled); }
    void Vibrate(float duration, float intensity) override;
    void LightVibration() override { Vibrate(LIGHT_DURATION, LIGHT_INTENSITY); }
    void MediumVibration() override { Vibrate(MEDIUM_DURATION, MEDIUM_INTENSITY); }
    void StrongVibration() override { Vibrate(STRONG_DURATION, STRONG_INTENSITY); }

    SimpleVibrationHandler& Handler() { return *vibrationHandler; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void RumbleGamepad(float duration, float intensity);

    // Until the first frame fetches the "Vibration" record (or without a save
    // service) the setting lives here.
    VibrationSave ownSave;
    VibrationSave* save = &ownSave;
    std::unique_ptr<SimpleVibrationHandler> vibrationHandler = std::make_unique<SimpleVibrationHandler>();
    std::shared_ptr<Easing::IEasingCoroutine> gamepadStopTimer;
    bool duplicate = false;
};

} // namespace Fernhollow::Vibration
