#include "game/gameplay/enemies/ContinuousWaveBehavior.h"

#include "game/gameplay/enemies/EnemiesSpawner.h"

#include <cmath>

namespace Fernhollow::Enemy {

void ContinuousWaveBehavior::OnClipStart(double localTime, double duration)
{
    (void)localTime;
    (void)duration;
    spawnRate = 1.0f / continuousSpawnPerSecond;
    lastSpawnTime = -spawnRate;
}

void ContinuousWaveBehavior::OnClipFrame(double localTime, double duration)
{
    (void)duration;
    // At a rate of 0 the slots are infinitely far apart: nothing comes.
    if (!(spawnRate > 0.0f) || !std::isfinite(spawnRate)) {
        return;
    }
    const float t = static_cast<float>(localTime);
    // n = how many k >= 1 have lastSpawnTime + k * spawnRate < t. The
    // estimate is corrected both ways, so rounding cannot add or lose a slot.
    int n = static_cast<int>(std::floor((t - lastSpawnTime) / spawnRate));
    if (n < 0) {
        n = 0;
    }
    while (n > 0 && !(lastSpawnTime + static_cast<float>(n) * spawnRate < t)) {
        --n;
    }
    while (lastSpawnTime + static_cast<float>(n + 1) * spawnRate < t) {
        ++n;
    }
    if (n <= 0) {
        return;
    }
    lastSpawnTime += static_cast<float>(n) * spawnRate;
    if (EnemiesSpawner* spawner = Spawner()) {
        spawner->Spawn(GetEnemyType(), GetWaveOverride(), CircularSpawn(), n, {});
    }
}

} // namespace Fernhollow::Enemy
