// A 1,000-item data-parallel job against the same loop run serially, plus
// larger sizes to show where the hand-off to workers starts to pay.

#include "engine/jobs/JobSystem.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstddef>
#include <thread>
#include <vector>

namespace {

using Engine::Jobs::JobSystem;

// The shape of the easing runner's per-item work: a clock to progress, a
// curve with one sine, a lerp of a 2D point.
struct Items {
    explicit Items(std::size_t n) : start(n), end(n), fromX(n), fromY(n), toX(n), toY(n), outX(n), outY(n)
    {
        for (std::size_t i = 0; i < n; ++i) {
            const float f = static_cast<float>(i);
            start[i] = f * 0.001f;
            end[i] = start[i] + 0.25f + 0.0001f * f;
            fromX[i] = std::cos(f) * 10.0f;
            fromY[i] = std::sin(f) * 10.0f;
            toX[i] = 1.0f;
            toY[i] = -2.0f;
        }
    }

    void Compute(std::size_t i, float now)
    {
        float p = (now - start[i]) / (end[i] - start[i]);
        p = std::isnan(p) || p > 1.0f ? 1.0f : (p < 0.0f ? 0.0f : p);
        const float e = p * p * p - p * static_cast<float>(std::sin(static_cast<double>(p * 3.1415927f)));
        outX[i] = fromX[i] + (toX[i] - fromX[i]) * e;
        outY[i] = fromY[i] + (toY[i] - fromY[i]) * e;
    }

    std::vector<float> start, end, fromX, fromY, toX, toY, outX, outY;
};

void BM_SerialLoop(benchmark::State& state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    Items items(n);
    float now = 0.1f;
    for (auto _ : state) {
        for (std::size_t i = 0; i < n; ++i) {
            items.Compute(i, now);
        }
        benchmark::DoNotOptimize(items.outX.data());
        now += 1e-4f;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(n));
}

void RunJob(benchmark::State& state, bool forceInline)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    JobSystem::SetForceInline(forceInline);
    Items items(n);
    float now = 0.1f;
    for (auto _ : state) {
        const float at = now;
        // Schedule in one step, complete in a later one, as a frame does.
        auto handle = JobSystem::ScheduleFor(n, 16, [&items, at](std::size_t i) { items.Compute(i, at); });
        handle.Complete();
        benchmark::DoNotOptimize(items.outX.data());
        now += 1e-4f;
    }
    JobSystem::SetForceInline(false);
    state.counters["threads"] = forceInline ? 1 : JobSystem::ThreadCount();
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(n));
}

void BM_JobWorkers(benchmark::State& state) { RunJob(state, false); }
void BM_JobInline(benchmark::State& state) { RunJob(state, true); }

// The main thread's share: what the schedule call costs before the caller
// can go on (workers asleep from the previous round, as between frames).
void BM_ScheduleOnly(benchmark::State& state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    Items items(n);
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        auto handle = JobSystem::ScheduleFor(n, 16, [&items](std::size_t i) { items.Compute(i, 0.1f); });
        const auto end = std::chrono::steady_clock::now();
        handle.Complete();
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
}

BENCHMARK(BM_SerialLoop)->Arg(1000)->Arg(5000)->Arg(100000);
BENCHMARK(BM_JobWorkers)->Arg(1000)->Arg(5000)->Arg(100000)->UseRealTime();
BENCHMARK(BM_JobInline)->Arg(1000)->Arg(5000)->Arg(100000);
BENCHMARK(BM_ScheduleOnly)->Arg(1000)->UseManualTime();

} // namespace

BENCHMARK_MAIN();
