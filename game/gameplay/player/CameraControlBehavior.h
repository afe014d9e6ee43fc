#pragma once

#include "engine/timeline/ClipBehavior.h"
#include "game/easing/EasingType.h"
#include "game/gameplay/player/CameraControl.h"

namespace Fernhollow::Gameplay {

// The run-time side of a CameraControl clip: eases the camera manager's size
// from where it was at clip start to the clip's target over the clip. The
// director reports the clip's start once and every frame with the clip-local
// time. There is no pixel-perfect mode, so only the size changes.
class CameraControlBehavior : public Engine::Timeline::ClipBehavior {
public:
    explicit CameraControlBehavior(const CameraControl& clip)
        : TargetCameraSize(clip.targetCameraSize), Easing(clip.easingType)
    {}

    float TargetCameraSize;
    Fernhollow::Easing::EasingType Easing;

    void OnClipStart();
    void ProcessFrame(double clipTime, double clipDuration);
    float StartCameraSize() const { return startCameraSize; }

    void OnClipStart(double localTime, double duration) override;
    void OnClipFrame(double localTime, double duration) override;

private:
    float startCameraSize = 0.0f;
};

} // namespace Fernhollow::Gameplay
