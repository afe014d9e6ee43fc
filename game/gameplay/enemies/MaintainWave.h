#pragma once

#include "game/gameplay/enemies/WaveAsset.h"

namespace Fernhollow::Enemy {

// Clip "MaintainWave": keeps "enemiesCount" (1) of its enemies alive over the
// clip; a negative count reads as 0.
class MaintainWave : public WaveAsset {
public:
    int enemiesCount = 1;

    int EnemiesCount(double clipDuration) const override;
    void Read(const Engine::Core::JsonReader& fields) override;
    std::unique_ptr<Engine::Timeline::ClipBehavior> CreateBehavior(const Engine::Timeline::TimelineClip& clip) override;
};

} // namespace Fernhollow::Enemy
