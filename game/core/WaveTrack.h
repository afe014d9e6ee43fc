#pragma once

#include "engine/timeline/TrackAsset.h"
#include "game/core/WaveAsset.h"

namespace Fernhollow::Timeline {

// A timeline track of enemy waves; holds only wave clips.
class WaveTrack : public Engine::Timeline::TrackAsset {
public:
    static constexpr const char* KIND = "WaveTrack";

    bool Accepts(const Engine::Timeline::ClipAsset& asset) const override
    {
        return dynamic_cast<const WaveAsset*>(&asset) != nullptr;
    }
};

} // namespace Fernhollow::Timeline
