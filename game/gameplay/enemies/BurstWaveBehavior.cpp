/*
 * Plans all bursts when the clip starts and releases them as clip time passes; next marks the
 * first one not yet released.
 */
#include "game/gameplay/enemies/BurstWaveBehavior.h"

#include "game/gameplay/enemies/EnemiesSpawner.h"

namespace Fernhollow::Enemy {

std::vector<BurstWaveBehavior::Burst> BurstWaveBehavior::PendingBursts() const
{
    return {schedule.begin() + static_cast<std::ptrdiff_t>(next), schedule.end()};
}

void BurstWaveBehavior::OnClipStart(double localTime, double duration)
{
    (void)localTime;
    schedule.clear();
    next = 0;
    for (int i = 0; i < burstCount; ++i) {
        // A clip of 10 s with 4 bursts gets them at 0, 2.5, 5 and 7.5 s. With a burstCount of 0
        // the loop never divides.
        schedule.push_back({static_cast<float>(duration / burstCount) * static_cast<float>(i), EnemiesCount()});
    }
}

void BurstWaveBehavior::OnClipFrame(double localTime, double duration)
{
    (void)duration;
    const float t = static_cast<float>(localTime);
    while (next < schedule.size() && t > schedule[next].time) {
        const int count = schedule[next].count;
        // Moves on before the spawner is looked up, so a burst is used up even when there is none.
        ++next;
        if (EnemiesSpawner* spawner = Spawner()) {
            spawner->Spawn(GetEnemyType(), GetWaveOverride(), CircularSpawn(), count, {});
        }
    }
}

} // namespace Fernhollow::Enemy
