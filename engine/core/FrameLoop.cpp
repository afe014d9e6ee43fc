/*
 * Runs one frame by calling the clock, hooks, world and scheduler in a fixed order. Frame time is
 * turned into whole fixed steps, and the remainder stays in fixedAccumulator for the next frame.
 */
#include "engine/core/FrameLoop.h"

#include "engine/core/FrameHooks.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/routines/Routine.h"
#include "engine/time/Clock.h"

namespace Engine::Core {

namespace {
double fixedAccumulator = 0.0;
}

void FrameLoop::RunFrame(float realDelta)
{
    using Time::Clock;
    Clock::BeginFrame(realDelta);

    FrameHooks::Run(FramePhase::Input);
    SceneManager::ProcessOperations();

    fixedAccumulator += Clock::DeltaTime();
    int steps = 0;
    const double fixedDt = Clock::FixedDeltaTime();
    // With a step of 0.02 and a delta of 0.05, two steps run and 0.01 is carried over. The small
    // margin keeps rounding from delaying a step that is due.
    while (fixedAccumulator + 1e-9 >= fixedDt && steps < MAX_FIXED_STEPS_PER_FRAME) {
        Clock::SetInFixedStep(true);
        World::RunFixedUpdates();
        FrameHooks::Run(FramePhase::FixedStep);
        Clock::SetInFixedStep(false);
        Routines::Scheduler::ResumeFixedStep();
        fixedAccumulator -= fixedDt;
        ++steps;
    }
    // Backlog is dropped at the cap: a delta of 0.5 runs eight steps of 0.02, and the remaining
    // 0.34 is discarded.
    if (steps == MAX_FIXED_STEPS_PER_FRAME && fixedAccumulator > fixedDt) {
        fixedAccumulator = 0.0;
    }

    World::RunStarts();
    World::RunUpdates();
    Routines::Scheduler::ResumeFrame();
    FrameHooks::Run(FramePhase::Animate);
    World::RunLateUpdates();
    FrameHooks::Run(FramePhase::LateUpdate);
    FrameHooks::Run(FramePhase::Render);
    Routines::Scheduler::ResumeEndOfFrame();
    FrameHooks::Run(FramePhase::EndOfFrame);
    World::FlushDestroys();
    Clock::EndFrame();
}

void FrameLoop::Reset()
{
    World::Reset();
    SceneManager::Reset();
    Routines::Scheduler::Reset();
    Time::Clock::Reset();
    fixedAccumulator = 0.0;
}

} // namespace Engine::Core
