#pragma once

namespace Fernhollow::Vibration {

// Where a haptic pulse goes on this platform. The base does nothing and says
// it did.
class SimpleVibrationHandler {
public:
    virtual ~SimpleVibrationHandler() = default;

    // True when a vibration was issued. `duration` in seconds, `intensity` 0..1.
    virtual bool Vibrate(float duration, float intensity);
};

} // namespace Fernhollow::Vibration
