/*
 * Ties the KIND name of each boss and camera track and clip to its C++ type in the timeline
 * registry, after the wave kinds have registered themselves. Tracks and clips go through separate
 * calls, so a new pair needs both.
 */
#include "game/run/StageTimelineKinds.h"

#include "engine/timeline/TimelineKinds.h"
#include "game/bossfight/Boss.h"
#include "game/bossfight/BossTrack.h"
#include "game/gameplay/enemies/WaveKinds.h"
#include "game/gameplay/player/CameraControl.h"

namespace Fernhollow::Timeline {

void StageTimelineKinds::Register()
{
    using Engine::Timeline::TimelineKinds;
    // "WaveTrack" with "BurstWave", "ContinuousWave" and "MaintainWave" clips.
    Enemy::WaveKinds::Register();
    TimelineKinds::RegisterTrack<BossTrack>(BossTrack::KIND);
    TimelineKinds::RegisterClip<Boss>(Boss::KIND);
    TimelineKinds::RegisterTrack<Gameplay::CameraTrack>(Gameplay::CameraTrack::KIND);
    TimelineKinds::RegisterClip<Gameplay::CameraControl>(Gameplay::CameraControl::KIND);
}

} // namespace Fernhollow::Timeline
