/*
 * Declines every vibration request: both arguments are ignored and nothing is started.
 */
#include "game/audio/IOSVibrationHandler.h"

namespace Fernhollow::Vibration {

bool IOSVibrationHandler::Vibrate(float duration, float intensity)
{
    (void)duration;
    (void)intensity;
    return false;
}

} // namespace Fernhollow::Vibration
