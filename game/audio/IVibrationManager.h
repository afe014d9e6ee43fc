#pragma once

namespace Fernhollow::Vibration {

// Short haptic pulses; reached through the game controller.
class IVibrationManager {
public:
    virtual ~IVibrationManager() = default;

    virtual bool IsVibrationEnabled() const = 0;
    virtual void SetVibrationEnabled(bool enabled) = 0;
    virtual void Vibrate(float duration, float intensity) = 0;
    virtual void LightVibration() = 0;
    virtual void MediumVibration() = 0;
    virtual void StrongVibration() = 0;
};

} // namespace Fernhollow::Vibration
