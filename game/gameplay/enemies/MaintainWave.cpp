/*
 * Reads the headcount of a maintain wave from its clip and hands it, with the shared wave
 * settings, to a new behaviour.
 */
#include "game/gameplay/enemies/MaintainWave.h"

#include "engine/core/JsonReader.h"
#include "game/gameplay/enemies/MaintainWaveBehavior.h"

#include <algorithm>

namespace Fernhollow::Enemy {

// Deaths are replaced, not added up, so a count of 10 stays 10 however long the clip runs.
int MaintainWave::EnemiesCount(double clipDuration) const
{
    (void)clipDuration;
    return enemiesCount;
}

void MaintainWave::Read(const Engine::Core::JsonReader& fields)
{
    WaveAsset::Read(fields);
    enemiesCount = CountIn(fields, "enemiesCount", 1, MAX_ENEMIES_COUNT);
}

std::unique_ptr<Engine::Timeline::ClipBehavior> MaintainWave::CreateBehavior(const Engine::Timeline::TimelineClip& clip)
{
    auto behavior = std::make_unique<MaintainWaveBehavior>();
    Configure(*behavior);
    behavior->SetEnemiesCount(enemiesCount);
    (void)clip;
    return behavior;
}

} // namespace Fernhollow::Enemy
