#include "game/bossfight/Boss.h"

#include "engine/timeline/ClipBehavior.h"
#include "engine/core/JsonReader.h"

namespace Fernhollow::Timeline {

void Boss::Read(const Engine::Core::JsonReader& fields)
{
    assetName = fields.String("asset");
    if (assetName.empty()) {
        fields.Fail("asset", "must name the boss");
    }
}

std::unique_ptr<Engine::Timeline::ClipBehavior> Boss::CreateBehavior(const Engine::Timeline::TimelineClip& clip)
{
    (void)clip;
    return nullptr;
}

} // namespace Fernhollow::Timeline
