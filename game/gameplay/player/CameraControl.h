#pragma once

#include "engine/timeline/ClipAsset.h"
#include "engine/timeline/TrackAsset.h"
#include "game/easing/EasingType.h"

#include <memory>

namespace Fernhollow::Gameplay {

// A zoom authored on the stage timeline's camera track (clip "CameraControl"):
// the camera reaches targetCameraSize (orthographic half height) at the
// clip's end. Fields: "targetCameraSize" (10), "easingType" (an EasingType
// name, "Linear").
class CameraControl : public Engine::Timeline::ClipAsset {
public:
    static constexpr const char* KIND = "CameraControl";

    CameraControl() = default;
    CameraControl(float targetSize, Easing::EasingType easing) : targetCameraSize(targetSize), easingType(easing) {}

    float targetCameraSize = 10.0f;
    Easing::EasingType easingType = Easing::EasingType::Linear;

    void Read(const Engine::Core::JsonReader& fields) override;
    std::unique_ptr<Engine::Timeline::ClipBehavior> CreateBehavior(const Engine::Timeline::TimelineClip& clip) override;
};

// Track "CameraTrack": zooms of the game camera; it binds no object and holds
// only CameraControl clips.
class CameraTrack : public Engine::Timeline::TrackAsset {
public:
    static constexpr const char* KIND = "CameraTrack";

    bool Accepts(const Engine::Timeline::ClipAsset& asset) const override
    {
        return dynamic_cast<const CameraControl*>(&asset) != nullptr;
    }
};

} // namespace Fernhollow::Gameplay
