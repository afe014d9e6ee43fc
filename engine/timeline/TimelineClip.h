#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace Engine::Timeline {

class ClipAsset;
class TrackAsset;

// A clip on a track: where it sits in time and its asset.
class TimelineClip {
public:
    TimelineClip(std::string name, double start, double duration, std::shared_ptr<ClipAsset> asset)
        : name(std::move(name)), start(start), duration(duration), asset(std::move(asset))
    {}

    const std::string& Name() const { return name; }
    double Start() const { return start; }
    double Duration() const { return duration; }
    double End() const { return start + duration; }
    ClipAsset* Asset() const { return asset.get(); }
    template <class K>
    K* AssetAs() const
    {
        return dynamic_cast<K*>(asset.get());
    }
    // The playhead is inside from the start up to, not including, the end.
    bool Contains(double time) const { return time >= start && time < start + duration; }

private:
    std::string name;
    double start;
    double duration;
    std::shared_ptr<ClipAsset> asset;
};

} // namespace Engine::Timeline
