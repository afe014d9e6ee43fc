// 5,000 objects flying to a target every frame: the job-driven runner
// against one tween routine per object. Each iteration is one whole frame;
// BM_FrameWithoutTweens is the cost of the same world with nothing moving.

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/jobs/JobSystem.h"
#include "game/easing/EasingExtensions.h"
#include "game/easing/EasingManager.h"
#include "game/easing/PositionEasingJobAnimation.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

using Engine::Core::FrameLoop;
using Engine::Core::GameObject;
using Engine::Core::Transform;
using Engine::Core::Vector3;
using Fernhollow::Easing::EasingExtensions;
using Fernhollow::Easing::EasingManager;
using Fernhollow::Easing::EasingType;

constexpr int OBJECTS = 5000;
constexpr float FRAME = 1.0f / 60.0f;
// Long enough that nothing lands while the benchmark runs.
constexpr float DURATION = 1.0e6f;

// None moves only the target; Jobs and JobsInline share the job runner and differ in whether
// batches may leave the calling thread; Routines starts one tween per object.
enum class Mode { None, Jobs, JobsInline, Routines };

// Builds a fresh world of 5,000 objects and times one frame per iteration. The job settings are
// global, so they are set at the start and put back at the end, or the next benchmark would
// inherit them.
void Run(benchmark::State& state, Mode mode, int threads = 0)
{
    Engine::Jobs::JobSystem::SetForceInline(mode == Mode::JobsInline);
    Engine::Jobs::JobSystem::SetThreadCount(threads);
    FrameLoop::Reset();
    GameObject::Create("Easing")->AddComponent<EasingManager>();
    Transform* target = GameObject::Create("Player")->GetTransform();
    for (int i = 0; i < OBJECTS; ++i) {
        Transform* t = GameObject::Create("Gem")->GetTransform();
        // Spreads the objects round an ellipse of 12 by 8: object 100 has angle 1.23 and lies near
        // (4.0, 7.5).
        const float a = static_cast<float>(i) * 0.0123f;
        t->SetPosition({std::cos(a) * 12.0f, std::sin(a) * 8.0f, 0.0f});
        if (mode == Mode::Jobs || mode == Mode::JobsInline) {
            EasingExtensions::DoPositionJob(t, target, DURATION, 0.0f, false, EasingType::BackIn);
        } else if (mode == Mode::Routines) {
            EasingExtensions::DoPosition(t, target, DURATION)->SetEasing(EasingType::BackIn);
        }
    }
    // An untimed frame keeps the one-off cost of starting the objects and tweens out of the
    // measurement.
    FrameLoop::RunFrame(FRAME);
    for (auto _ : state) {
        // The target moves, so every object has work each frame.
        target->SetPosition(target->Position() + Vector3{0.01f, 0.0f, 0.0f});
        FrameLoop::RunFrame(FRAME);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * OBJECTS);
    if (mode == Mode::Jobs) {
        // Reports the count in use, which shows what the default came to when the argument is 0.
        state.counters["threads"] = static_cast<double>(Engine::Jobs::JobSystem::ThreadCount());
    }
    FrameLoop::Reset();
    Engine::Jobs::JobSystem::SetForceInline(false);
    Engine::Jobs::JobSystem::SetThreadCount(0);
}

// The target still moves here, so the difference from the other modes is the tweening itself.
void BM_FrameWithoutTweens(benchmark::State& state) { Run(state, Mode::None); }
// Argument: threads running batches (0 = the job system's default).
void BM_JobRunner(benchmark::State& state) { Run(state, Mode::Jobs, static_cast<int>(state.range(0))); }
void BM_JobRunnerInline(benchmark::State& state) { Run(state, Mode::JobsInline); }
void BM_RoutinePerObject(benchmark::State& state) { Run(state, Mode::Routines); }

// A magnet pickup: 5,000 flights of 0.25 s start at once and run until all
// have landed (about 16 frames), creation and completion included.
void Flights(benchmark::State& state, bool jobs)
{
    FrameLoop::Reset();
    GameObject::Create("Easing")->AddComponent<EasingManager>();
    Transform* target = GameObject::Create("Player")->GetTransform();
    std::vector<Transform*> gems;
    for (int i = 0; i < OBJECTS; ++i) {
        gems.push_back(GameObject::Create("Gem")->GetTransform());
    }
    FrameLoop::RunFrame(FRAME);
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The last flights moved the gems to the target, so they go back to their start places
        // with the timer stopped.
        for (int i = 0; i < OBJECTS; ++i) {
            const float a = static_cast<float>(i) * 0.0123f;
            gems[static_cast<std::size_t>(i)]->SetPosition({std::cos(a) * 12.0f, std::sin(a) * 8.0f, 0.0f});
        }
        state.ResumeTiming();
        // The callbacks hold a reference to this local. That works because the loop below doesn't
        // leave the iteration until all 5,000 have counted themselves.
        int landed = 0;
        for (Transform* gem : gems) {
            if (jobs) {
                EasingExtensions::DoPositionJob(gem, target, 0.25f, 0.0f, false, EasingType::BackIn)
                    ->SetOnFinish([&landed] { ++landed; });
            } else {
                EasingExtensions::DoPosition(gem, target, 0.25f)->SetEasing(EasingType::BackIn)->SetOnFinish([&landed] {
                    ++landed;
                });
            }
        }
        while (landed < OBJECTS) {
            FrameLoop::RunFrame(FRAME);
            ++frames;
        }
    }
    // kAvgIterations divides the total by the iterations: 160 frames over 10 iterations show as
    // 16.
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    FrameLoop::Reset();
}

void BM_FlightsJobRunner(benchmark::State& state) { Flights(state, true); }
void BM_FlightsRoutinePerObject(benchmark::State& state) { Flights(state, false); }

// Wall-clock time is used because batches may run on other threads, whose work the main thread's
// CPU time would leave out.
BENCHMARK(BM_FlightsJobRunner)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FlightsRoutinePerObject)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FrameWithoutTweens)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_JobRunner)->Arg(2)->Arg(4)->Arg(8)->Arg(0)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_JobRunnerInline)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_RoutinePerObject)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
