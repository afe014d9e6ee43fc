/*
 * Runs coroutines in steps from the frame loop. Start gives a routine an entry and runs it to its
 * first wait; each wait writes what it needs into the entry, and the three resume passes scan the
 * entries and continue those that are ready. Finish destroys a routine's frames, while Compact
 * frees the entries later, once no scan is under way. All of it shares one static state without
 * locks, so calls must stay on one thread.
 */
#include "engine/routines/Routine.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/time/Clock.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine::Routines {

struct RoutineEntry {
    std::uint64_t id = 0;
    const Core::Component* owner = nullptr;
    // Tells when the owner has been freed, which the raw pointer cannot.
    std::weak_ptr<const Core::Component> ownerWeak;
    Routine top;
    // The innermost suspended frame, which may belong to an awaited child; `top` owns the
    // outermost one.
    std::coroutine_handle<> current;
    WaitKind kind = WaitKind::None;
    double target = 0.0;
    std::function<bool()> condition;
    std::uint64_t waitId = 0;
    std::uint64_t suspendFrame = 0;
    std::uint64_t suspendPass = 0;
    bool running = false;
    bool finished = false;
    bool stopRequested = false;
};

namespace {

struct State {
    std::vector<std::unique_ptr<RoutineEntry>> entries;
    std::unordered_map<std::uint64_t, RoutineEntry*> byId;
    // Incremented before use, so ids start at 1 and 0 stays the empty handle.
    std::uint64_t lastId = 0;
    std::uint64_t fixedPass = 0;
    std::uint64_t endPass = 0;
    // A depth rather than a flag, because a routine resumed by a scan can start another one.
    int iterating = 0;
    bool anyFinished = false;
};

State& S()
{
    static State state;
    return state;
}

void Finish(RoutineEntry& entry)
{
    // The final awaiter sets `finished` while the frames still exist, so the flag alone does not
    // mean the work here is done.
    if (entry.finished && !entry.top) {
        return;
    }
    entry.finished = true;
    entry.condition = nullptr;
    S().anyFinished = true;
    // Unlisted before the frames die, so a destructor in them that stops this same routine finds
    // nothing.
    S().byId.erase(entry.id);
    // Destroys the whole chain of frames (a parent owns its awaited child).
    Routine dead = std::move(entry.top);
}

void Compact()
{
    // Scans hold indices and references into the list, so entries are erased only when the
    // outermost one has ended.
    if (S().iterating > 0 || !S().anyFinished) {
        return;
    }
    S().anyFinished = false;
    std::erase_if(S().entries, [](const std::unique_ptr<RoutineEntry>& e) { return e->finished; });
}

bool OwnerGone(const RoutineEntry& entry)
{
    if (!entry.owner) {
        return false;
    }
    // The weak pointer is tested first, so a freed owner is never dereferenced.
    return entry.ownerWeak.expired() || entry.owner->IsDestroyed();
}

void Resume(RoutineEntry& entry)
{
    // Cleared before resuming, because the next wait inside the coroutine sets it again.
    entry.kind = WaitKind::None;
    entry.running = true;
    entry.current.resume();
    entry.running = false;
    // Only here, with the coroutine suspended again, can its frames be destroyed.
    if (entry.stopRequested || entry.finished) {
        Finish(entry);
    }
}

template <class Ready>
void ResumeWhere(Ready ready)
{
    State& s = S();
    ++s.iterating;
    // Fixed up front, so routines started during the pass are not visited by it. Indexing survives
    // the list growing, and entries are held by pointer, so their addresses do not move.
    const std::size_t count = s.entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineEntry& entry = *s.entries[i];
        if (entry.finished) {
            continue;
        }
        // Checked before `ready`, so a condition is not called on behalf of a destroyed owner.
        if (OwnerGone(entry)) {
            Finish(entry);
            continue;
        }
        if (ready(entry)) {
            Resume(entry);
        }
    }
    --s.iterating;
    Compact();
}

} // namespace

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept
{
    promise_type& p = h.promise();
    // A finished child hands control straight to its parent. After a stop request it returns to
    // Resume instead, which then destroys the whole chain.
    if (p.parent && p.entry && !p.entry->stopRequested) {
        return p.parent;
    }
    if (p.entry && !p.parent) {
        p.entry->finished = true;
    }
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception()
{
    try {
        throw;
    } catch (const std::exception& e) {
        Core::Log::Error(std::string("Routine stopped by an exception: ") + e.what());
    } catch (...) {
        Core::Log::Error("Routine stopped by an unknown exception");
    }
    if (entry) {
        // An exception ends the whole chain: the parent of a failed child does not continue, and
        // the frame loop does not see the exception.
        entry->stopRequested = true;
    }
}

void Routine::promise_type::WaitAwaiter::await_suspend(Handle h)
{
    RoutineEntry* entry = self->entry;
    // The handle may be a child's frame; later passes resume it directly, not the outermost
    // routine.
    entry->current = h;
    entry->kind = kind;
    entry->suspendFrame = Time::Clock::FrameCount();
    switch (kind) {
    case WaitKind::Seconds:
        entry->target = Time::Clock::Now() + value;
        break;
    case WaitKind::RealSeconds:
        entry->target = Time::Clock::UnscaledNow() + value;
        break;
    case WaitKind::Condition:
        entry->condition = std::move(condition);
        break;
    case WaitKind::Routine:
        entry->waitId = routineId;
        break;
    case WaitKind::FixedStep:
        // Stores the current pass number, so a wait made during pass 7 is not met until pass 8.
        entry->suspendPass = S().fixedPass;
        break;
    case WaitKind::EndOfFrame:
        entry->suspendPass = S().endPass;
        break;
    default:
        break;
    }
}

std::coroutine_handle<> Routine::promise_type::ChildAwaiter::await_suspend(Handle parentHandle)
{
    // The child shares the parent's entry, so its waits are recorded there. Returning its handle
    // starts it at once, without waiting for a pass.
    child.promise().entry = parentHandle.promise().entry;
    child.promise().parent = parentHandle;
    return child;
}

Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine&& child)
{
    // The awaiter only borrows the handle. The temporary Routine keeps owning the frame and lives
    // until the await expression ends.
    return ChildAwaiter{child.handle};
}

Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine& child)
{
    return ChildAwaiter{child.handle};
}

bool RoutineHandle::IsRunning() const { return id != 0 && Scheduler::IsRunning(id); }

void RoutineHandle::Stop() const { Scheduler::Stop(*this); }

RoutineHandle Scheduler::Start(Core::Component* owner, Routine routine)
{
    if (!routine) {
        return {};
    }
    if (owner && (!owner->GetGameObject() || !owner->GetGameObject()->ActiveInHierarchy() || owner->IsDestroyed())) {
        Core::Log::Warning("Routine could not be started because its object is inactive");
        return {};
    }
    State& s = S();
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = ++s.lastId;
    entry->owner = owner;
    if (owner) {
        entry->ownerWeak = owner->weak_from_this();
    }
    entry->top = std::move(routine);
    entry->top.handle.promise().entry = entry.get();
    entry->current = entry->top.handle;
    RoutineEntry* raw = entry.get();
    s.byId[raw->id] = raw;
    s.entries.push_back(std::move(entry));
    // Taken before the first step, since Compact may free the entry if the routine ends right
    // there. The caller then gets a handle that is no longer running.
    const RoutineHandle handle(raw->id);
    ++s.iterating;
    Resume(*raw);
    --s.iterating;
    Compact();
    return handle;
}

void Scheduler::Stop(const RoutineHandle& handle)
{
    auto it = S().byId.find(handle.Id());
    if (it == S().byId.end()) {
        return;
    }
    RoutineEntry& entry = *it->second;
    // A frame cannot be destroyed while it executes. The routine goes on to its next wait or its
    // end, and Resume finishes it there.
    if (entry.running) {
        entry.stopRequested = true;
        return;
    }
    Finish(entry);
    Compact();
}

void Scheduler::StopAll(const Core::Component* owner)
{
    ++S().iterating;
    for (auto& e : S().entries) {
        // A null owner matches every routine started without one.
        if (!e->finished && e->owner == owner) {
            if (e->running) {
                e->stopRequested = true;
            } else {
                Finish(*e);
            }
        }
    }
    --S().iterating;
    Compact();
}

bool Scheduler::IsRunning(std::uint64_t id)
{
    auto it = S().byId.find(id);
    return it != S().byId.end() && !it->second->finished;
}

void Scheduler::ResumeFrame()
{
    const std::uint64_t frame = Time::Clock::FrameCount();
    ResumeWhere([frame](RoutineEntry& e) {
        // A wait begun in this frame is not looked at until a later one, even if its time or
        // condition is already met.
        if (e.suspendFrame >= frame) {
            return false;
        }
        switch (e.kind) {
        case WaitKind::NextFrame:
            return true;
        case WaitKind::Seconds:
            // The small margin absorbs rounding in summed frame times: with a target of 10.5, a
            // clock at 10.4999995 counts as there.
            return Time::Clock::Now() + 1e-6 >= e.target;
        case WaitKind::RealSeconds:
            return Time::Clock::UnscaledNow() + 1e-6 >= e.target;
        case WaitKind::Condition:
            // An empty condition counts as met.
            return !e.condition || e.condition();
        case WaitKind::Routine:
            // A stopped routine, or an empty handle, counts as ended. If the awaited routine ends
            // earlier in this same pass, the waiter continues in it too.
            return !IsRunning(e.waitId);
        default:
            return false;
        }
    });
}

void Scheduler::ResumeFixedStep()
{
    // Raised before the scan: waits from earlier carry a smaller number and are due, while those
    // made during the scan carry this one and stay for the next.
    const std::uint64_t pass = ++S().fixedPass;
    ResumeWhere([pass](RoutineEntry& e) { return e.kind == WaitKind::FixedStep && e.suspendPass < pass; });
}

void Scheduler::ResumeEndOfFrame()
{
    const std::uint64_t pass = ++S().endPass;
    ResumeWhere([pass](RoutineEntry& e) { return e.kind == WaitKind::EndOfFrame && e.suspendPass < pass; });
}

std::size_t Scheduler::RunningCount()
{
    return static_cast<std::size_t>(
        std::count_if(S().entries.begin(), S().entries.end(), [](const auto& e) { return !e->finished; }));
}

void Scheduler::Reset()
{
    State& s = S();
    ++s.iterating;
    for (auto& e : s.entries) {
        if (!e->running) {
            Finish(*e);
        }
    }
    --s.iterating;
    s.entries.clear();
    s.byId.clear();
    // `lastId` is left alone, so a handle from before the reset cannot match a new routine.
    s.fixedPass = 0;
    s.endPass = 0;
}

} // namespace Engine::Routines
