#pragma once

#include <memory>
#include <string>

namespace Engine::Core {
class JsonReader;
}

namespace Engine::Timeline {

class ClipBehavior;
class TimelineClip;

// The authored data of one clip, of a kind the game registers
// (TimelineKinds::RegisterClip). The loader makes the asset and calls Read
// with the clip's JSON object; the director asks it for a behaviour per build.
class ClipAsset {
public:
    ClipAsset() = default;
    virtual ~ClipAsset();
    ClipAsset(const ClipAsset&) = delete;
    ClipAsset& operator=(const ClipAsset&) = delete;

    // The registered kind name.
    const std::string& Kind() const { return kind; }

    // Reads the kind's own fields; problems go through fields.Fail.
    virtual void Read(const Engine::Core::JsonReader& fields) { (void)fields; }
    // A new behaviour for one build of the timeline; null when the clip needs none.
    virtual std::unique_ptr<ClipBehavior> CreateBehavior(const TimelineClip& clip) = 0;

private:
    friend class TimelineAsset;
    std::string kind;
};

} // namespace Engine::Timeline
