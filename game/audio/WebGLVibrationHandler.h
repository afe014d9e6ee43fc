#pragma once

#include "game/audio/SimpleVibrationHandler.h"

namespace Fernhollow::Vibration {

// No haptics path in a browser: every request is declined.
class WebGLVibrationHandler : public SimpleVibrationHandler {
public:
    bool Vibrate(float duration, float intensity) override;
};

} // namespace Fernhollow::Vibration
