/*
 * Registers the wave and boss tracks and their clips with the timeline engine under their KIND
 * strings, so it must run before a timeline that uses those kinds is read.
 */
#include "game/core/StageTimelineKinds.h"

#include "engine/timeline/TimelineKinds.h"
#include "game/core/Boss.h"
#include "game/core/BossTrack.h"
#include "game/core/WaveAsset.h"
#include "game/core/WaveTrack.h"

namespace Fernhollow::Timeline {

void StageTimelineKinds::Register()
{
    using Engine::Timeline::TimelineKinds;
    TimelineKinds::RegisterTrack<WaveTrack>(WaveTrack::KIND);
    TimelineKinds::RegisterClip<WaveAsset>(WaveAsset::KIND);
    TimelineKinds::RegisterTrack<BossTrack>(BossTrack::KIND);
    TimelineKinds::RegisterClip<Boss>(Boss::KIND);
}

} // namespace Fernhollow::Timeline
