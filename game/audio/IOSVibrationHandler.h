#pragma once

#include "game/audio/SimpleVibrationHandler.h"

namespace Fernhollow::Vibration {

// No haptics path on iOS yet: every request is declined.
class IOSVibrationHandler : public SimpleVibrationHandler {
public:
    bool Vibrate(float duration, float intensity) override;
};

} // namespace Fernhollow::Vibration
