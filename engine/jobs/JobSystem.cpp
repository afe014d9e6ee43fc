/*
 * Cuts an index range into batches and runs them either at once on the calling thread or on a
 * shared TBB arena made on first use. Each handle shares ownership of its job's state, and waiting
 * on that state collects the work once and passes on its exception. Changing the thread count
 * drops the arena, so the next threaded job builds a new one.
 */
#include "engine/jobs/JobSystem.h"

#include "engine/jobs/internal/JobState.h"

#include <oneapi/tbb/blocked_range.h>
#include <oneapi/tbb/parallel_for.h>

#include <algorithm>
#include <thread>

namespace Engine::Jobs {

namespace {

struct Settings {
    bool forceInline = false;
    int threadCount = 0;
    std::shared_ptr<tbb::task_arena> arena;
};

Settings& S()
{
    static Settings settings;
    return settings;
}

int HardwareThreads()
{
    const unsigned n = std::thread::hardware_concurrency();
    // The standard allows 0 here when the count is unknown.
    return n == 0 ? 1 : static_cast<int>(n);
}

std::shared_ptr<tbb::task_arena> Arena()
{
    Settings& s = S();
    if (!s.arena) {
        // One slot stays with the scheduling thread, which helps in Complete.
        s.arena = std::make_shared<tbb::task_arena>(JobSystem::ThreadCount(), 1);
        s.arena->initialize();
    }
    return s.arena;
}

void RunBatches(const JobState& job, std::size_t firstBatch, std::size_t lastBatch)
{
    for (std::size_t b = firstBatch; b < lastBatch; ++b) {
        const std::size_t begin = b * job.batchSize;
        // With count 10 and batch size 4, the third batch begins at 8 and is cut from 12 to 10.
        job.body(begin, std::min(begin + job.batchSize, job.count));
    }
}

} // namespace

JobState::~JobState()
{
    try {
        // The queued task holds a raw pointer to this state, so it must finish before the memory
        // goes.
        Wait();
    } catch (...) {
        // Nobody asked for the result; the error dies with the job.
    }
}

void JobState::Wait()
{
    if (reaped) {
        return;
    }
    // Set before anything can throw, so a second call returns quietly.
    reaped = true;
    if (inlineError) {
        std::rethrow_exception(std::exchange(inlineError, nullptr));
    }
    if (arena) {
        // Waiting inside the arena lets this thread run its queued batches.
        arena->execute([this] { group.wait(); });
    }
}

JobHandle JobSystem::ScheduleBatches(std::size_t count, std::size_t batchSize, BatchBody body)
{
    auto state = std::make_shared<JobState>();
    state->body = std::move(body);
    state->count = count;
    // A batch size of 0 would divide by zero below.
    state->batchSize = std::max<std::size_t>(batchSize, 1);
    // Rounds up: (10 + 4 - 1) / 4 = 3.
    const std::size_t batches = (count + state->batchSize - 1) / state->batchSize;

    if (batches == 0 || !state->body) {
        state->done.store(true, std::memory_order_release);
        return JobHandle(std::move(state));
    }
    if (IsInline()) {
        try {
            RunBatches(*state, 0, batches);
        } catch (...) {
            // Kept for Wait, so inline jobs report errors at the same point as threaded ones.
            state->inlineError = std::current_exception();
        }
        state->done.store(true, std::memory_order_release);
        return JobHandle(std::move(state));
    }

    state->arena = Arena();
    JobState* raw = state.get();
    // Enqueued without joining the arena: the caller returns at once and a
    // worker spreads the batches to the others.
    raw->arena->enqueue(raw->group.defer([raw, batches] {
        struct DoneMark {
            JobState* job;
            // Being a destructor, it also marks the job done when a batch throws.
            ~DoneMark() { job->done.store(true, std::memory_order_release); }
        } mark{raw};
        tbb::parallel_for(tbb::blocked_range<std::size_t>(0, batches, 1),
                          [raw](const tbb::blocked_range<std::size_t>& r) { RunBatches(*raw, r.begin(), r.end()); });
    }));
    return JobHandle(std::move(state));
}

JobHandle JobSystem::Schedule(const IJobParallelFor& job, std::size_t count, std::size_t batchSize)
{
    // Only the address is kept, so the job object must outlive the run.
    const IJobParallelFor* target = &job;
    return ScheduleBatches(count, batchSize, [target](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            target->Execute(i);
        }
    });
}

void JobSystem::SetForceInline(bool value) { S().forceInline = value; }

bool JobSystem::ForceInline() { return S().forceInline; }

bool JobSystem::IsInline() { return S().forceInline || ThreadCount() <= 1; }

void JobSystem::SetThreadCount(int threads)
{
    Settings& s = S();
    // Zero and negative values both mean the default count.
    const int value = threads <= 0 ? 0 : threads;
    if (value == s.threadCount) {
        return;
    }
    s.threadCount = value;
    // Jobs in flight keep the old arena alive through their state.
    s.arena.reset();
}

int JobSystem::ThreadCount()
{
    const int configured = S().threadCount;
    return configured > 0 ? configured : std::min(HardwareThreads(), DEFAULT_MAX_THREADS);
}

} // namespace Engine::Jobs
