/*
 * Makes a clip's behaviour by asking the clip's asset for it; a clip without an asset gives null.
 */
#include "engine/timeline/TrackAsset.h"

#include "engine/timeline/ClipAsset.h"
#include "engine/timeline/ClipBehavior.h"

namespace Engine::Timeline {

TrackAsset::~TrackAsset() = default;

std::unique_ptr<ClipBehavior> TrackAsset::CreateClipBehavior(const TimelineClip& clip)
{
    return clip.Asset() ? clip.Asset()->CreateBehavior(clip) : nullptr;
}

} // namespace Engine::Timeline
