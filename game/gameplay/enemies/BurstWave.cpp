/*
 * Reads the two counts of a burst clip and copies them into a new BurstWaveBehavior, which holds
 * the schedule.
 */
#include "game/gameplay/enemies/BurstWave.h"

#include "engine/core/JsonReader.h"
#include "game/gameplay/enemies/BurstWaveBehavior.h"

#include <algorithm>

namespace Fernhollow::Enemy {

// Estimates from one burst alone, ignoring burstCount and the clip's length. The fraction is
// dropped: 10 gives 12, but 4 gives 4.
int BurstWave::EnemiesCount(double clipDuration) const
{
    (void)clipDuration;
    // Some of a burst are still alive when the next one comes.
    return static_cast<int>(static_cast<float>(enemiesCount) * 1.2f);
}

void BurstWave::Read(const Engine::Core::JsonReader& fields)
{
    WaveAsset::Read(fields);
    enemiesCount = CountIn(fields, "enemiesCount", 1, MAX_ENEMIES_COUNT);
    burstCount = CountIn(fields, "burstCount", 1, MAX_BURST_COUNT);
}

std::unique_ptr<Engine::Timeline::ClipBehavior> BurstWave::CreateBehavior(const Engine::Timeline::TimelineClip& clip)
{
    auto behavior = std::make_unique<BurstWaveBehavior>();
    Configure(*behavior);
    behavior->SetEnemiesCount(enemiesCount);
    behavior->SetBurstCount(burstCount);
    (void)clip;
    return behavior;
}

} // namespace Fernhollow::Enemy
