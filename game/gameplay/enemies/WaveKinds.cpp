/*
 * Ties the wave track and the three wave clip classes to their names in timeline files, so that a
 * name read from a file can be turned into the matching type.
 */
#include "game/gameplay/enemies/WaveKinds.h"

#include "engine/timeline/TimelineKinds.h"
#include "game/gameplay/enemies/BurstWave.h"
#include "game/gameplay/enemies/ContinuousWave.h"
#include "game/gameplay/enemies/MaintainWave.h"
#include "game/gameplay/enemies/WaveTrack.h"

namespace Fernhollow::Enemy {

void WaveKinds::Register()
{
    using Engine::Timeline::TimelineKinds;
    TimelineKinds::RegisterTrack<WaveTrack>(TRACK);
    TimelineKinds::RegisterClip<BurstWave>(BURST);
    TimelineKinds::RegisterClip<ContinuousWave>(CONTINUOUS);
    TimelineKinds::RegisterClip<MaintainWave>(MAINTAIN);
}

} // namespace Fernhollow::Enemy
