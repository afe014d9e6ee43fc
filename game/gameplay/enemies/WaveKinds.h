#pragma once

namespace Fernhollow::Enemy {

// The wave track and clip kinds of stage timelines, by the names timeline
// files use: "WaveTrack", "BurstWave", "ContinuousWave", "MaintainWave".
class WaveKinds {
public:
    static constexpr const char* TRACK = "WaveTrack";
    static constexpr const char* BURST = "BurstWave";
    static constexpr const char* CONTINUOUS = "ContinuousWave";
    static constexpr const char* MAINTAIN = "MaintainWave";

    // Registers them with the timeline; call before any stage timeline loads.
    static void Register();
};

} // namespace Fernhollow::Enemy
