#pragma once

#include "game/easing/EasingType.h"

namespace Fernhollow::Gameplay {

// A zoom authored on the stage timeline's camera track: the camera reaches
// targetCameraSize (orthographic half height) at the clip's end.
struct CameraControl {
    float targetCameraSize = 10.0f;
    Easing::EasingType easingType = Easing::EasingType::Linear;
};

} // namespace Fernhollow::Gameplay
