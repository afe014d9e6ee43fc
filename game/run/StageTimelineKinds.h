#pragma once

namespace Fernhollow::Timeline {

// Registers the track and clip kinds stage timelines are written in ("WaveTrack"
// with wave clips, "BossTrack" with "Boss" clips, "CameraTrack" with
// "CameraControl" clips). Every stage load runs it
// first, so this is the one place stage kinds are registered: a kind
// registered anywhere else would be replaced here. Running it again is harmless.
class StageTimelineKinds {
public:
    static void Register();
};

} // namespace Fernhollow::Timeline
