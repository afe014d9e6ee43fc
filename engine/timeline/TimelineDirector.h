#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/timeline/PlayState.h"
#include "engine/timeline/TimelineAsset.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine::Timeline {

class ClipBehavior;

// Plays a timeline asset on scaled game time, in its Update.
//   SetAsset   builds the timeline: one behaviour per clip (tracks in order)
//   Play       from stopped: plays from Time() (from 0 after it ran to the
//              end), building afresh if the last build was played; the first
//              Update after it evaluates without advancing. From paused: Resume
//   Pause      holds the playhead; no notifications until resumed
//   Resume     every clip the playhead is inside is told OnClipStart again
//   SetTime    moves the playhead; while playing the next Update evaluates
//              there without advancing (clips jumped over are not notified)
//   Stop       clips inside are told OnClipEnd; raises `stopped`
// At the end the clips inside end, the director stops at Duration() and
// raises `stopped` once. Each evaluation ends the clips the playhead left,
// then starts the ones it entered, then gives every clip inside its frame.
// Behaviours live until the next build or the director's destruction.
// Disabling the director stops it silently (no clip or stopped callbacks).
class TimelineDirector : public Core::Component {
public:
    TimelineDirector();
    ~TimelineDirector() override;

    // Raised when playback stops: at the end, or by Stop().
    Core::Event<TimelineDirector&> stopped;

    const std::shared_ptr<TimelineAsset>& Asset() const { return asset; }
    void SetAsset(std::shared_ptr<TimelineAsset> value);

    double Time() const { return time; }
    void SetTime(double value);
    double Duration() const { return asset ? asset->Duration() : 0.0; }
    PlayState State() const { return state; }

    void Play();
    void Pause();
    void Resume();
    void Stop();

    // The behaviour built for a clip of the asset; null if it has none.
    std::shared_ptr<ClipBehavior> BehaviorOf(const TimelineClip& clip) const;
    std::size_t BehaviorCount() const;

    template <class T, class K>
    std::vector<const TimelineClip*> ClipsOf() const
    {
        return asset ? asset->ClipsOf<T, K>() : std::vector<const TimelineClip*>{};
    }
    template <class T, class K>
    std::vector<K*> AssetsOf() const
    {
        return asset ? asset->AssetsOf<T, K>() : std::vector<K*>{};
    }

protected:
    void Update() override;
    void OnDisable() override;

private:
    struct Slot {
        const TimelineClip* clip = nullptr;
        std::shared_ptr<ClipBehavior> behavior;
        bool active = false;
        bool restart = false;
    };

    void Build();
    void Evaluate();
    // Ends the active clips; false if a callback changed the director.
    bool EndActiveClips();
    void Finish();

    std::shared_ptr<TimelineAsset> asset;
    std::vector<Slot> slots;
    double time = 0.0;
    PlayState state = PlayState::Stopped;
    bool built = false;
    bool playedSinceBuild = false;
    bool holdNextAdvance = false;
    bool ranToEnd = false;
    // Bumped by every call that changes what an evaluation in progress sees.
    std::uint64_t changes = 0;
};

} // namespace Engine::Timeline
