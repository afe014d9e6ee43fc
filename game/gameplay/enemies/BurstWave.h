#pragma once

#include "game/gameplay/enemies/WaveAsset.h"

namespace Fernhollow::Enemy {

// Clip "BurstWave": burstCount equal bursts of enemiesCount enemies spread over
// the clip. Fields: "enemiesCount" (1), "burstCount" (1); negatives read as 0.
class BurstWave : public WaveAsset {
public:
    int enemiesCount = 1;
    int burstCount = 1;

    int EnemiesCount(double clipDuration) const override;
    void Read(const Engine::Core::JsonReader& fields) override;
    std::unique_ptr<Engine::Timeline::ClipBehavior> CreateBehavior(const Engine::Timeline::TimelineClip& clip) override;
};

} // namespace Fernhollow::Enemy
