#pragma once

#include "game/gameplay/enemies/WaveAsset.h"

namespace Fernhollow::Enemy {

// Clip "ContinuousWave": a steady stream of "continuousSpawnPerSecond" (1)
// enemies a second over the clip; a negative rate reads as 0.
class ContinuousWave : public WaveAsset {
public:
    float continuousSpawnPerSecond = 1.0f;

    int EnemiesCount(double clipDuration) const override;
    void Read(const Engine::Core::JsonReader& fields) override;
    std::unique_ptr<Engine::Timeline::ClipBehavior> CreateBehavior(const Engine::Timeline::TimelineClip& clip) override;
};

} // namespace Fernhollow::Enemy
