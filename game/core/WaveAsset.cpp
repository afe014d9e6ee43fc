/*
 * Reads the name of what a wave clip spawns from its "asset" field, refusing an empty one, and
 * supplies no behaviour object for the clip whatever clip it is given.
 */
#include "game/core/WaveAsset.h"

#include "engine/timeline/ClipBehavior.h"
#include "engine/timeline/TimelineFields.h"

namespace Fernhollow::Timeline {

void WaveAsset::Read(const Engine::Timeline::TimelineFields& fields)
{
    assetName = fields.String("asset");
    if (assetName.empty()) {
        fields.FailField("asset", "must name what the wave spawns");
    }
}

std::unique_ptr<Engine::Timeline::ClipBehavior> WaveAsset::CreateBehavior(const Engine::Timeline::TimelineClip& clip)
{
    (void)clip;
    return nullptr;
}

} // namespace Fernhollow::Timeline
