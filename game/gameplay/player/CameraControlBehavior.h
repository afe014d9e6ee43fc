#pragma once

#include "game/easing/EasingType.h"
#include "game/gameplay/player/CameraControl.h"

namespace Fernhollow::Gameplay {

// The run-time side of a CameraControl clip: eases the camera manager's size
// from where it was at clip start to the clip's target over the clip. The
// timeline calls OnClipStart once and ProcessFrame every frame with the
// clip-local time. There is no pixel-perfect mode, so only the size changes.
class CameraControlBehavior {
public:
    explicit CameraControlBehavior(const CameraControl& clip)
        : TargetCameraSize(clip.targetCameraSize), Easing(clip.easingType)
    {
    }

    float TargetCameraSize;
    Fernhollow::Easing::EasingType Easing;

    void OnClipStart();
    void ProcessFrame(double clipTime, double clipDuration);
    float StartCameraSize() const { return startCameraSize; }

private:
    float startCameraSize = 0.0f;
};

} // namespace Fernhollow::Gameplay
