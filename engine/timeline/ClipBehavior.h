#pragma once

namespace Engine::Timeline {

class TimelineClip;
class TimelineDirector;
class TrackAsset;

// What one clip does while a director plays it. The director makes one per
// clip when it builds the timeline. Times are seconds of director time;
// local time is the time since the clip's start.
class ClipBehavior {
public:
    ClipBehavior() = default;
    virtual ~ClipBehavior();
    ClipBehavior(const ClipBehavior&) = delete;
    ClipBehavior& operator=(const ClipBehavior&) = delete;

    // The playhead entered the clip, or the director resumed while inside it.
    virtual void OnClipStart(double localTime, double duration)
    {
        (void)localTime;
        (void)duration;
    }
    // Every frame the playhead is inside the clip, right after OnClipStart on the first.
    virtual void OnClipFrame(double localTime, double duration)
    {
        (void)localTime;
        (void)duration;
    }
    // The playhead left the clip, or the director stopped while inside it.
    virtual void OnClipEnd() {}

    TimelineDirector* Director() const { return director; }
    const TimelineClip* Clip() const { return clip; }
    const TrackAsset* Track() const { return track; }

private:
    friend class TimelineDirector;
    TimelineDirector* director = nullptr;
    const TimelineClip* clip = nullptr;
    const TrackAsset* track = nullptr;
};

} // namespace Engine::Timeline
