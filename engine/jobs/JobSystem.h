#pragma once

#include "engine/jobs/IJobParallelFor.h"
#include "engine/jobs/JobHandle.h"

#include <cstddef>
#include <functional>
#include <utility>

namespace Engine::Jobs {

// Data-parallel loops over flat arrays, cut into batches of consecutive
// indices. Scheduling returns at once and the batches run on worker threads
// while the main thread goes on; the frame step schedules, the late step
// completes. With a single core (or when forced) a job runs inline inside
// the schedule call, batch by batch, so results are the same either way.
class JobSystem {
public:
    // Called with [begin, end) of one batch; end - begin <= batchSize.
    using BatchBody = std::function<void(std::size_t begin, std::size_t end)>;

    static JobHandle ScheduleBatches(std::size_t count, std::size_t batchSize, BatchBody body);

    // The job is referenced, not copied: it must stay alive and unchanged
    // until the handle is completed.
    static JobHandle Schedule(const IJobParallelFor& job, std::size_t count, std::size_t batchSize);

    // Per-index body, copied into the job; the loop over a batch is inlined.
    template <class Body>
    static JobHandle ScheduleFor(std::size_t count, std::size_t batchSize, Body body)
    {
        return ScheduleBatches(count, batchSize, [body = std::move(body)](std::size_t begin, std::size_t end) {
            for (std::size_t i = begin; i < end; ++i) {
                body(i);
            }
        });
    }

    // Runs every job inline from now on (tests, single-core devices).
    static void SetForceInline(bool value);
    static bool ForceInline();
    // True when jobs run inline: forced, or at most one hardware thread, or a
    // thread count of 1.
    static bool IsInline();
    // Threads that run batches, the scheduling thread included; 0 restores
    // the default. Takes effect for jobs scheduled afterwards.
    static void SetThreadCount(int threads);
    static int ThreadCount();

    // Default thread count: the hardware threads, at most this many. Our
    // batches take tens of microseconds, and every sleeping worker woken for
    // one costs the scheduling thread a wake-up of about the same order.
    static constexpr int DEFAULT_MAX_THREADS = 4;
};

} // namespace Engine::Jobs
