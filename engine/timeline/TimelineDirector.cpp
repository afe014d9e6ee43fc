/*
 * Moves a playhead along a timeline and tells clip behaviours when it enters, stays inside or
 * leaves them. Update advances the time, then either finishes or evaluates the slots, which
 * remember which clips were already entered. Callbacks may call back into the director, so each
 * change of state bumps a counter, and a loop that sees it moved after a callback returns without
 * touching the slots again.
 */
#include "engine/timeline/TimelineDirector.h"

#include "engine/core/Log.h"
#include "engine/time/Clock.h"
#include "engine/timeline/ClipBehavior.h"

#include <algorithm>
#include <cmath>

namespace Engine::Timeline {

TimelineDirector::TimelineDirector() = default;

TimelineDirector::~TimelineDirector() = default;

void TimelineDirector::SetAsset(std::shared_ptr<TimelineAsset> value)
{
    // Replacing the asset mid-play sends neither OnClipEnd nor `stopped`; the old slots are just
    // dropped by the rebuild.
    ++changes;
    state = PlayState::Stopped;
    asset = std::move(value);
    time = 0.0;
    ranToEnd = false;
    Build();
}

void TimelineDirector::Build()
{
    // Behaviours of the last build stay alive while anyone still holds them.
    slots.clear();
    built = true;
    playedSinceBuild = false;
    if (!asset) {
        return;
    }
    for (const auto& track : asset->Tracks()) {
        for (const TimelineClip& clip : track->Clips()) {
            Slot slot;
            // Slots and behaviours point straight into the asset, which the director's shared
            // pointer keeps alive.
            slot.clip = &clip;
            slot.behavior = track->CreateClipBehavior(clip);
            if (slot.behavior) {
                // These links are set after creation, so a behaviour's constructor still sees null
                // from Director(), Clip() and Track().
                slot.behavior->director = this;
                slot.behavior->clip = &clip;
                slot.behavior->track = track.get();
            }
            slots.push_back(std::move(slot));
        }
    }
}

void TimelineDirector::SetTime(double value)
{
    // NaN would pass through the clamp, lie inside no clip and never reach the duration, so
    // playback would not end.
    if (!std::isfinite(value)) {
        Core::Log::Warning("TimelineDirector: ignoring a time that is not a number");
        return;
    }
    ++changes;
    time = std::clamp(value, 0.0, Duration());
    // An explicit seek cancels the rewind, so the next Play starts from this time and not from 0.
    ranToEnd = false;
    if (state == PlayState::Playing) {
        holdNextAdvance = true;
    }
}

void TimelineDirector::Play()
{
    if (state == PlayState::Paused) {
        Resume();
        return;
    }
    if (state == PlayState::Playing) {
        return;
    }
    if (!asset) {
        Core::Log::Warning("TimelineDirector: Play without a timeline asset");
        return;
    }
    ++changes;
    // A build that was never played is reused, so behaviours fetched through BehaviorOf before the
    // first Play are the ones that run.
    if (!built || playedSinceBuild) {
        Build();
    }
    // Only running to the end rewinds: after Stop at 12 s, Play goes on from 12 s.
    if (ranToEnd) {
        time = 0.0;
        ranToEnd = false;
    }
    for (Slot& s : slots) {
        s.active = false;
        s.restart = false;
    }
    playedSinceBuild = true;
    state = PlayState::Playing;
    holdNextAdvance = true;
}

void TimelineDirector::Pause()
{
    if (state != PlayState::Playing) {
        return;
    }
    ++changes;
    state = PlayState::Paused;
}

void TimelineDirector::Resume()
{
    if (state != PlayState::Paused) {
        return;
    }
    ++changes;
    state = PlayState::Playing;
    holdNextAdvance = true;
    // Clips stay active, so they get a second OnClipStart with no OnClipEnd before it. Evaluate
    // drops the mark from clips the playhead is outside.
    for (Slot& s : slots) {
        s.restart = true;
    }
}

void TimelineDirector::Stop()
{
    if (state == PlayState::Stopped) {
        return;
    }
    ++changes;
    // Set before the callbacks, so a nested Stop returns at once and a nested Play starts a new
    // run.
    state = PlayState::Stopped;
    EndActiveClips();
    stopped.Invoke(*this);
}

void TimelineDirector::Finish()
{
    ++changes;
    state = PlayState::Stopped;
    ranToEnd = true;
    EndActiveClips();
    stopped.Invoke(*this);
}

bool TimelineDirector::EndActiveClips()
{
    const std::uint64_t serial = changes;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (!slots[i].active) {
            continue;
        }
        slots[i].active = false;
        slots[i].restart = false;
        // A local owner: the callback may rebuild the director.
        if (const std::shared_ptr<ClipBehavior> b = slots[i].behavior) {
            b->OnClipEnd();
            if (changes != serial) {
                return false;
            }
        }
    }
    return true;
}

void TimelineDirector::Update()
{
    if (state != PlayState::Playing) {
        return;
    }
    if (holdNextAdvance) {
        holdNextAdvance = false;
    } else {
        time += static_cast<double>(Time::Clock::DeltaTime());
    }
    // With a duration of 40, a step from 39.99 to 40.01 is pulled back to 40 and finishes without
    // a last OnClipFrame. A duration of 0 finishes on the first Update.
    if (time >= Duration()) {
        time = Duration();
        Finish();
        return;
    }
    Evaluate();
}

void TimelineDirector::Evaluate()
{
    // Any call a callback makes that changes the director ends this
    // evaluation; the next Update picks up from the new state.
    const std::uint64_t serial = changes;

    // Ends go out for all tracks before any start: at exactly 30 s a clip covering 0 to 30 ends,
    // then one starting at 30 begins.
    for (std::size_t i = 0; i < slots.size(); ++i) {
        Slot& s = slots[i];
        if (!s.active || s.clip->Contains(time)) {
            continue;
        }
        // Cleared before the callback, so a Stop called from OnClipEnd does not end this clip
        // twice.
        s.active = false;
        s.restart = false;
        if (const std::shared_ptr<ClipBehavior> b = s.behavior) {
            b->OnClipEnd();
            if (changes != serial) {
                return;
            }
        }
    }

    for (std::size_t i = 0; i < slots.size(); ++i) {
        Slot& s = slots[i];
        if (!s.clip->Contains(time)) {
            s.restart = false;
            continue;
        }
        if (s.active && !s.restart) {
            continue;
        }
        s.active = true;
        s.restart = false;
        if (const std::shared_ptr<ClipBehavior> b = s.behavior) {
            // Local time is rarely 0 here: a clip starting at 30 and entered at 30.01 gets 0.01,
            // and a seek to 37 gives 7.
            b->OnClipStart(time - s.clip->Start(), s.clip->Duration());
            if (changes != serial) {
                return;
            }
        }
    }

    for (std::size_t i = 0; i < slots.size(); ++i) {
        const Slot& s = slots[i];
        if (!s.active) {
            continue;
        }
        if (const std::shared_ptr<ClipBehavior> b = s.behavior) {
            b->OnClipFrame(time - s.clip->Start(), s.clip->Duration());
            if (changes != serial) {
                return;
            }
        }
    }
}

void TimelineDirector::OnDisable()
{
    if (state == PlayState::Stopped) {
        return;
    }
    // Also breaks off an evaluation in progress when a callback disables the director. The time is
    // kept, so a later Play continues from it.
    ++changes;
    state = PlayState::Stopped;
    for (Slot& s : slots) {
        s.active = false;
        s.restart = false;
    }
}

std::shared_ptr<ClipBehavior> TimelineDirector::BehaviorOf(const TimelineClip& clip) const
{
    for (const Slot& s : slots) {
        // Matches by address, so a copy of a clip finds nothing.
        if (s.clip == &clip) {
            return s.behavior;
        }
    }
    return nullptr;
}

std::size_t TimelineDirector::BehaviorCount() const
{
    return static_cast<std::size_t>(
        std::count_if(slots.begin(), slots.end(), [](const Slot& s) { return s.behavior != nullptr; }));
}

} // namespace Engine::Timeline
