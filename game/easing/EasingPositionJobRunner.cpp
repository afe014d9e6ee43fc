/*
 * Moves positions in bulk through parallel lists in which index i describes one animation
 * everywhere. Added animations go to the active lists or wait there until their start time. Update
 * compacts the lists, takes one reading of each clock and schedules the batch; LateUpdate waits
 * for it, writes the results and runs finish callbacks. The isJobRunning flag guards the lists
 * between those two steps, and the job's raw pointers must be refreshed whenever the lists
 * reallocate.
 */
#include "game/easing/EasingPositionJobRunner.h"

#include "engine/jobs/JobSystem.h"
#include "engine/time/Clock.h"
#include "game/easing/PositionEasingJobAnimation.h"

#include <cmath>

namespace Fernhollow::Easing {

using Engine::Core::Vector2;

// Runs on worker threads. It reads shared lists but writes only positions[i], so no two indices
// touch the same result.
void EasingPositionJobRunner::DoPosition2DJob::Execute(std::size_t i) const
{
    const float now = useUnscaledTime[i] == 1.0f ? unscaledNow : scaledNow;
    const TimeRange range = timeData[i];
    // With start 10, end 12 and now 10.5, p is 0.25; QuadIn turns that into 0.0625, so a move from
    // 0 to 8 stands at 0.5.
    float p = (now - range.start) / (range.end - range.start);
    // A zero duration divides by zero: 0/0 is NaN and a later time gives infinity, and both count
    // as finished. Only p is clamped, so back and elastic curves can still overshoot the target.
    if (std::isnan(p) || p > 1.0f) {
        p = 1.0f;
    } else if (p < 0.0f) {
        p = 0.0f;
    }
    const float e = easingFunctions[i](p);
    positions[i] = startPositions[i] + (targets[i] - startPositions[i]) * e;
}

EasingPositionJobRunner::EasingPositionJobRunner()
{
    waitingAnimations.reserve(INITIAL_WAITING_CAPACITY);
    activeAnimations.reserve(INITIAL_ACTIVE_CAPACITY);
    EnsureCapacity(INITIAL_ACTIVE_CAPACITY);
    ReinitializeJob();
}

// The workers hold pointers into the member vectors, so the batch must end before those are
// destroyed.
EasingPositionJobRunner::~EasingPositionJobRunner() { doPosition2DJobHandle.Complete(); }

void EasingPositionJobRunner::EnsureCapacity(std::size_t capacity)
{
    // All six lists grow together, so one capacity describes them all.
    timeData.reserve(capacity);
    useUnscaledTime.reserve(capacity);
    easingFunctions.reserve(capacity);
    startPositions.reserve(capacity);
    targets.reserve(capacity);
    positions.reserve(capacity);
}

void EasingPositionJobRunner::AddJobAnimaiton(std::shared_ptr<PositionEasingJobAnimation> jobAnimation)
{
    if (!jobAnimation) {
        return;
    }
    // IsStarted alone is not enough: adding to the active lists during a batch could reallocate
    // them under the workers.
    if (jobAnimation->IsStarted() && !isJobRunning) {
        AddActiveAnimation(std::move(jobAnimation));
    } else {
        waitingAnimations.push_back(std::move(jobAnimation));
    }
}

void EasingPositionJobRunner::ReinitializeJob()
{
    doPosition2DJob.timeData = timeData.data();
    doPosition2DJob.useUnscaledTime = useUnscaledTime.data();
    doPosition2DJob.easingFunctions = easingFunctions.data();
    doPosition2DJob.startPositions = startPositions.data();
    doPosition2DJob.targets = targets.data();
    doPosition2DJob.positions = positions.data();
    // Remembered so that AddActiveAnimation can tell when the pointers taken above have gone
    // stale.
    capacityCache = timeData.capacity();
}

void EasingPositionJobRunner::AddActiveAnimation(std::shared_ptr<PositionEasingJobAnimation> jobAnimation)
{
    if (isJobRunning) {
        // The workers read these lists right now.
        waitingAnimations.push_back(std::move(jobAnimation));
        return;
    }
    // Growing before the push keeps the capacities in step. A full list of 50 goes to 100, and an
    // empty one without storage goes straight to 50.
    if (timeData.size() == timeData.capacity()) {
        EnsureCapacity(timeData.capacity() < INITIAL_ACTIVE_CAPACITY ? INITIAL_ACTIVE_CAPACITY
                                                                     : timeData.capacity() * 2);
    }
    const auto type = static_cast<std::size_t>(jobAnimation->EasingType());
    const auto& functions = EasingFunctions::Functions();
    timeData.push_back({jobAnimation->StartTime(), jobAnimation->EndTime()});
    useUnscaledTime.push_back(jobAnimation->UseUnscaledTime() ? 1.0f : 0.0f);
    // An easing type outside the table falls back to Linear, since a worker calls this pointer
    // without a check.
    easingFunctions.push_back(type < functions.size() ? functions[type] : &EasingFunctions::Linear);
    // The start position is fixed at activation, after any delay, while the target is read again
    // in each Update.
    startPositions.push_back(jobAnimation->Position());
    targets.push_back(jobAnimation->Target());
    // A slot for the job to fill; its value is not read before then.
    positions.push_back(Vector2{});
    activeAnimations.push_back(std::move(jobAnimation));
    if (timeData.capacity() != capacityCache) {
        ReinitializeJob();
    }
}

void EasingPositionJobRunner::Update()
{
    if (isJobRunning) {
        // The late step of the last frame did not run (the service was
        // disabled in between): apply that batch before starting another.
        LateUpdate();
    }
    std::size_t keep = 0;
    for (std::size_t i = 0; i < waitingAnimations.size(); ++i) {
        if (waitingAnimations[i]->IsStarted()) {
            // No batch is in flight here, so this call cannot push back into waitingAnimations
            // while the loop walks it. The slot left empty by the move is overwritten or cut off
            // by the resize.
            AddActiveAnimation(std::move(waitingAnimations[i]));
        } else {
            if (keep != i) {
                waitingAnimations[keep] = std::move(waitingAnimations[i]);
            }
            ++keep;
        }
    }
    waitingAnimations.resize(keep);

    if (activeAnimations.empty()) {
        return;
    }

    // Refresh targets; drop cancelled flights, keeping the order of the rest.
    std::size_t write = 0;
    for (std::size_t i = 0; i < activeAnimations.size(); ++i) {
        if (!activeAnimations[i]->IsValid()) {
            continue;
        }
        // Every list that carries state has to move together, or an animation would get another
        // one's times or curve. positions is left out because the job overwrites it. Shrinking
        // does not reallocate, so the job's pointers stay valid.
        if (write != i) {
            activeAnimations[write] = std::move(activeAnimations[i]);
            timeData[write] = timeData[i];
            useUnscaledTime[write] = useUnscaledTime[i];
            easingFunctions[write] = easingFunctions[i];
            startPositions[write] = startPositions[i];
        }
        targets[write] = activeAnimations[write]->Target();
        ++write;
    }
    activeAnimations.resize(write);
    timeData.resize(write);
    useUnscaledTime.resize(write);
    easingFunctions.resize(write);
    startPositions.resize(write);
    targets.resize(write);
    positions.resize(write);
    if (write == 0) {
        return;
    }

    // One reading per clock for the whole batch puts all its animations at the same moment.
    doPosition2DJob.scaledNow = static_cast<float>(Engine::Time::Clock::Now());
    doPosition2DJob.unscaledNow = static_cast<float>(Engine::Time::Clock::UnscaledNow());
    doPosition2DJobHandle = Engine::Jobs::JobSystem::Schedule(doPosition2DJob, write, BATCH_SIZE);
    isJobRunning = true;
}

void EasingPositionJobRunner::LateUpdate()
{
    if (!isJobRunning) {
        return;
    }
    // Cleared before the callbacks below run, so animations they add can become active at once.
    isJobRunning = false;
    // Must come before positions is read; until then workers may still be writing to it.
    doPosition2DJobHandle.Complete();
    doPosition2DJobHandle = {};

    std::size_t write = 0;
    for (std::size_t i = 0; i < activeAnimations.size(); ++i) {
        auto& animation = activeAnimations[i];
        // Checked again because an animation may have been cancelled since Update. It is dropped
        // with no position write and no finish callback.
        if (!animation->IsValid()) {
            continue;
        }
        // Written before the end check, so an ending animation still gets its last position.
        animation->SetPosition(positions[i]);
        if (!animation->IsActive()) {
            finished.push_back(std::move(animation));
            continue;
        }
        // With A, B and C active and B ended, A stays in slot 0, C moves to slot 1 and the lists
        // shrink to 2.
        if (write != i) {
            activeAnimations[write] = std::move(animation);
            timeData[write] = timeData[i];
            useUnscaledTime[write] = useUnscaledTime[i];
            easingFunctions[write] = easingFunctions[i];
            startPositions[write] = startPositions[i];
            targets[write] = targets[i];
            positions[write] = positions[i];
        }
        ++write;
    }
    activeAnimations.resize(write);
    timeData.resize(write);
    useUnscaledTime.resize(write);
    easingFunctions.resize(write);
    startPositions.resize(write);
    targets.resize(write);
    positions.resize(write);

    // Callbacks run once the lists are consistent again; they may add
    // animations (active at once) or cancel others.
    for (std::size_t i = 0; i < finished.size(); ++i) {
        finished[i]->Finish();
    }
    finished.clear();
}

void EasingPositionJobRunner::RemoveActiveAnimation(std::size_t index)
{
    // During a batch the request is ignored, not queued, so the animation stays active. A removal
    // that does go through calls no finish callback.
    if (index >= activeAnimations.size() || isJobRunning) {
        return;
    }
    const auto at = static_cast<std::ptrdiff_t>(index);
    activeAnimations.erase(activeAnimations.begin() + at);
    timeData.erase(timeData.begin() + at);
    useUnscaledTime.erase(useUnscaledTime.begin() + at);
    easingFunctions.erase(easingFunctions.begin() + at);
    startPositions.erase(startPositions.begin() + at);
    targets.erase(targets.begin() + at);
    positions.erase(positions.begin() + at);
}

void EasingPositionJobRunner::Clear()
{
    // Waits first, because the workers still use the lists emptied below.
    doPosition2DJobHandle.Complete();
    doPosition2DJobHandle = {};
    isJobRunning = false;
    waitingAnimations.clear();
    activeAnimations.clear();
    finished.clear();
    timeData = {};
    useUnscaledTime = {};
    easingFunctions = {};
    startPositions = {};
    targets = {};
    positions = {};
    // Takes the pointers and capacity again so the next add starts from the lists as they are now.
    ReinitializeJob();
}

} // namespace Fernhollow::Easing
