/*
 * Accepts a pulse, ignores both values and reports success without touching hardware.
 */
#include "game/audio/SimpleVibrationHandler.h"

namespace Fernhollow::Vibration {

bool SimpleVibrationHandler::Vibrate(float duration, float intensity)
{
    (void)duration;
    (void)intensity;
    return true;
}

} // namespace Fernhollow::Vibration
