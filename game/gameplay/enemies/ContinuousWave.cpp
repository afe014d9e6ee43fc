/*
 * Reads the spawn rate of a stream clip and hands it to a new ContinuousWaveBehavior.
 */
#include "game/gameplay/enemies/ContinuousWave.h"

#include "engine/core/JsonReader.h"
#include "engine/timeline/TimelineClip.h"
#include "game/gameplay/enemies/ContinuousWaveBehavior.h"

#include <algorithm>
#include <cmath>

namespace Fernhollow::Enemy {

// At 3 a second over 20 seconds this gives 30; a fraction is dropped.
int ContinuousWave::EnemiesCount(double clipDuration) const
{
    // About half of a stream is dead by the time the clip ends.
    return static_cast<int>(clipDuration * continuousSpawnPerSecond * 0.5);
}

void ContinuousWave::Read(const Engine::Core::JsonReader& fields)
{
    WaveAsset::Read(fields);
    const float rate = fields.Float("continuousSpawnPerSecond", 1.0f);
    // Caught before the clamp below, where std::max would quietly turn NaN into 0. Negative rates
    // pass and are clamped.
    if (!std::isfinite(rate) || rate > 1000.0f) {
        fields.Fail("continuousSpawnPerSecond", "must be a number up to 1000");
    }
    continuousSpawnPerSecond = std::max(0.0f, rate);
}

std::unique_ptr<Engine::Timeline::ClipBehavior>
ContinuousWave::CreateBehavior(const Engine::Timeline::TimelineClip& clip)
{
    auto behavior = std::make_unique<ContinuousWaveBehavior>();
    Configure(*behavior);
    // This count is the halved estimate; the behavior's spawning follows the rate set next.
    behavior->SetEnemiesCount(EnemiesCount(clip.Duration()));
    behavior->SetContinuousSpawnPerSecond(continuousSpawnPerSecond);
    return behavior;
}

} // namespace Fernhollow::Enemy
