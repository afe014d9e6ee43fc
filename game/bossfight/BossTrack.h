#pragma once

#include "engine/timeline/TrackAsset.h"
#include "game/bossfight/Boss.h"

namespace Fernhollow::Timeline {

// A timeline track of boss fights; it binds no object and holds only Boss clips.
class BossTrack : public Engine::Timeline::TrackAsset {
public:
    static constexpr const char* KIND = "BossTrack";

    bool Accepts(const Engine::Timeline::ClipAsset& asset) const override
    {
        return dynamic_cast<const Boss*>(&asset) != nullptr;
    }
};

} // namespace Fernhollow::Timeline
