#pragma once

#include "engine/timeline/ClipAsset.h"

#include <memory>
#include <string>

namespace Fernhollow::Timeline {

// A boss fight on the stage timeline. For now only its place in time and the
// name of the boss it stands for; the fight itself comes with the boss
// framework, which extends the fields read here.
class Boss : public Engine::Timeline::ClipAsset {
public:
    static constexpr const char* KIND = "Boss";

    const std::string& AssetName() const { return assetName; }

    void Read(const Engine::Core::JsonReader& fields) override;
    // No run-time behaviour yet: the director only keeps time over the clip.
    std::unique_ptr<Engine::Timeline::ClipBehavior> CreateBehavior(const Engine::Timeline::TimelineClip& clip) override;

private:
    std::string assetName;
};

} // namespace Fernhollow::Timeline
