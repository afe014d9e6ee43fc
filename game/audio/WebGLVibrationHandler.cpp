/*
 * Ignores the request and returns false, so callers can tell nothing was issued.
 */
#include "game/audio/WebGLVibrationHandler.h"

namespace Fernhollow::Vibration {

bool WebGLVibrationHandler::Vibrate(float duration, float intensity)
{
    (void)duration;
    (void)intensity;
    return false;
}

} // namespace Fernhollow::Vibration
