#pragma once

#include "game/gameplay/enemies/WaveBehavior.h"

namespace Fernhollow::Enemy {

// A steady stream: one enemy per slot of 1 / ContinuousSpawnPerSecond
// seconds, the first slot at the clip's start; a slow frame spawns every slot
// it skipped in one call.
class ContinuousWaveBehavior : public WaveBehavior {
public:
    float ContinuousSpawnPerSecond() const { return continuousSpawnPerSecond; }
    void SetContinuousSpawnPerSecond(float value) { continuousSpawnPerSecond = value; }
    float SpawnRate() const { return spawnRate; }
    float LastSpawnTime() const { return lastSpawnTime; }

    void OnClipStart(double localTime, double duration) override;
    void OnClipFrame(double localTime, double duration) override;

private:
    float continuousSpawnPerSecond = 1.0f;
    float spawnRate = 1.0f;
    float lastSpawnTime = -1.0f;
};

} // namespace Fernhollow::Enemy
