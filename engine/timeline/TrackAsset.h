#pragma once

#include "engine/timeline/TimelineClip.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine::Core {
class JsonReader;
}

namespace Engine::Timeline {

class ClipBehavior;

// A track of a kind the game registers (TimelineKinds::RegisterTrack), holding
// clips in authored order.
class TrackAsset {
public:
    TrackAsset() = default;
    virtual ~TrackAsset();
    TrackAsset(const TrackAsset&) = delete;
    TrackAsset& operator=(const TrackAsset&) = delete;

    const std::string& Kind() const { return kind; }
    const std::string& Name() const { return name; }
    const std::vector<TimelineClip>& Clips() const { return clips; }

    // Reads the kind's own fields from the track's JSON object.
    virtual void Read(const Engine::Core::JsonReader& fields) { (void)fields; }
    // Whether a clip of this asset may sit on the track; the loader refuses others.
    virtual bool Accepts(const ClipAsset& asset) const
    {
        (void)asset;
        return true;
    }
    // Makes a clip's behaviour when the director builds the timeline; a track
    // may prepare the clip's asset first. By default the asset makes it.
    virtual std::unique_ptr<ClipBehavior> CreateClipBehavior(const TimelineClip& clip);

private:
    friend class TimelineAsset;
    std::string kind;
    std::string name;
    std::vector<TimelineClip> clips;
};

} // namespace Engine::Timeline
