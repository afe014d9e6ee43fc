#pragma once

#include "engine/timeline/ClipAsset.h"

#include <memory>
#include <string>

namespace Fernhollow::Timeline {

// An enemy wave on the stage timeline. For now only its place in time and the
// name of what it spawns; the spawning comes with the wave clips, which extend
// the fields read here.
class WaveAsset : public Engine::Timeline::ClipAsset {
public:
    static constexpr const char* KIND = "Wave";

    const std::string& AssetName() const { return assetName; }

    void Read(const Engine::Timeline::TimelineFields& fields) override;
    // No run-time behaviour yet: the director only keeps time over the clip.
    std::unique_ptr<Engine::Timeline::ClipBehavior> CreateBehavior(const Engine::Timeline::TimelineClip& clip) override;

private:
    std::string assetName;
};

} // namespace Fernhollow::Timeline
