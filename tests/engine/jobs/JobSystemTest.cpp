/*
 * Checks that jobs give the same results as a plain loop, whether they run on worker threads or
 * inline on the caller. A test schedules a function or job object and waits through the returned
 * JobHandle, whose Complete() also rethrows an exception from the work. The functions capture
 * locals by reference, so those locals must live until the handle has finished. Thread count and
 * inline mode are global settings, which is why the fixture resets them after a test.
 */
#include "engine/jobs/JobSystem.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using Engine::Jobs::IJobParallelFor;
using Engine::Jobs::JobHandle;
using Engine::Jobs::JobSystem;

// Depends on the index alone, so threaded results can be compared with the serial ones for exact
// equality.
float Work(std::size_t i)
{
    const float x = static_cast<float>(i) * 0.37f;
    return std::sin(x) * x + std::sqrt(x + 1.0f);
}

// Restores the job settings whatever a test changed.
class JobSystemTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        JobSystem::SetForceInline(false);
        JobSystem::SetThreadCount(0);
    }
};

struct LoopCase {
    std::size_t count;
    std::size_t batchSize;
};

class JobLoopTest : public JobSystemTest, public ::testing::WithParamInterface<std::tuple<LoopCase, bool>> {};

// Each index written exactly once with the serial result; every batch is a
// run of consecutive indices of the given size (the last one shorter).
TEST_P(JobLoopTest, MatchesSerialLoopAndKeepsBatchBoundaries)
{
    const auto [loop, forceInline] = GetParam();
    JobSystem::SetForceInline(forceInline);

    std::vector<float> expected(loop.count);
    for (std::size_t i = 0; i < loop.count; ++i) {
        expected[i] = Work(i);
    }

    std::vector<float> out(loop.count, -1.0f);
    std::vector<std::atomic<int>> writes(loop.count);
    // Rounds up: 17 items in batches of 16 give 32 / 16 = 2 batches, and 0 items give 15 / 16 = 0.
    const std::size_t batchCount = (loop.count + loop.batchSize - 1) / loop.batchSize;
    std::vector<std::size_t> batchEnd(batchCount, 0);
    std::atomic<bool> misaligned{false};

    JobHandle handle = JobSystem::ScheduleBatches(loop.count, loop.batchSize, [&](std::size_t begin, std::size_t end) {
        // Only sets a flag, which the main thread checks after Complete(). Returning early also
        // keeps a bad range from writing outside the vectors.
        if (begin % loop.batchSize != 0 || end - begin > loop.batchSize || end <= begin) {
            misaligned = true;
            return;
        }
        // Batches write to different elements, so these plain vectors need no lock.
        batchEnd[begin / loop.batchSize] = end;
        for (std::size_t i = begin; i < end; ++i) {
            out[i] = Work(i);
            writes[i].fetch_add(1);
        }
    });
    handle.Complete();

    EXPECT_TRUE(handle.IsCompleted());
    EXPECT_FALSE(misaligned.load());
    for (std::size_t b = 0; b < batchCount; ++b) {
        // The last batch stops at the count: for 1000 items by 16, batch 62 ends at min(1008,
        // 1000) = 1000. A batch that never ran would still hold 0 and fail here.
        ASSERT_EQ(batchEnd[b], std::min((b + 1) * loop.batchSize, loop.count)) << "batch " << b;
    }
    for (std::size_t i = 0; i < loop.count; ++i) {
        ASSERT_EQ(writes[i].load(), 1) << "index " << i;
        ASSERT_EQ(out[i], expected[i]) << "index " << i;
    }
}

// Covers an empty loop, sizes just below, at and above one batch, batches of one, and a batch
// larger than the loop. The last case leaves a final batch of 35. Combined with Bool(), the ten
// cases run both with and without forced inline mode.
INSTANTIATE_TEST_SUITE_P(Loops, JobLoopTest,
                         ::testing::Combine(::testing::Values(LoopCase{0, 16}, LoopCase{1, 16}, LoopCase{15, 16},
                                                              LoopCase{16, 16}, LoopCase{17, 16}, LoopCase{1000, 16},
                                                              LoopCase{1000, 1}, LoopCase{1000, 1000},
                                                              LoopCase{1000, 4096}, LoopCase{100003, 64}),
                                            ::testing::Bool()));

// Holds plain pointers, so both arrays must stay alive until the job completes. An index writes
// only its own element.
struct SquareJob : IJobParallelFor {
    const float* input = nullptr;
    float* output = nullptr;
    void Execute(std::size_t index) const override { output[index] = input[index] * input[index]; }
};

TEST_F(JobSystemTest, InterfaceAndPerIndexFormsGiveTheSameResultInlineAndThreaded)
{
    constexpr std::size_t N = 5000;
    std::vector<float> input(N);
    for (std::size_t i = 0; i < N; ++i) {
        input[i] = static_cast<float>(i) * 0.5f - 100.0f;
    }
    std::vector<float> threaded(N), inlined(N), perIndex(N);

    SquareJob job;
    job.input = input.data();
    job.output = threaded.data();
    // Completed at once, because the same job object is pointed at another output below.
    JobSystem::Schedule(job, N, 16).Complete();

    JobSystem::SetForceInline(true);
    ASSERT_TRUE(JobSystem::IsInline());
    job.output = inlined.data();
    JobHandle inlineHandle = JobSystem::Schedule(job, N, 16);
    // Inline jobs are done by the time the schedule call returns.
    EXPECT_TRUE(inlineHandle.IsCompleted());
    inlineHandle.Complete();

    JobSystem::SetForceInline(false);
    // 7 does not divide 5000, so the last batch has only 2 items.
    JobSystem::ScheduleFor(N, 7, [&](std::size_t i) { perIndex[i] = input[i] * input[i]; }).Complete();

    EXPECT_EQ(threaded, inlined);
    EXPECT_EQ(threaded, perIndex);
}

TEST_F(JobSystemTest, ThreadCountOfOneRunsInline)
{
    JobSystem::SetThreadCount(1);
    EXPECT_TRUE(JobSystem::IsInline());
    const std::thread::id main = std::this_thread::get_id();
    std::atomic<bool> offMain{false};
    // The thread id is compared inside the work itself, since IsInline() alone would not show
    // where the work really ran.
    JobHandle h = JobSystem::ScheduleFor(100, 4, [&](std::size_t) {
        if (std::this_thread::get_id() != main) {
            offMain = true;
        }
    });
    EXPECT_TRUE(h.IsCompleted());
    h.Complete();
    EXPECT_FALSE(offMain.load());
}

// The batches run while the scheduling thread is busy elsewhere: progress is
// visible before Complete is ever called.
TEST_F(JobSystemTest, ScheduleReturnsBeforeTheWorkAndWorkersRunItMeanwhile)
{
    if (std::thread::hardware_concurrency() <= 1) {
        GTEST_SKIP() << "needs a second hardware thread";
    }
    JobSystem::SetThreadCount(4);
    ASSERT_FALSE(JobSystem::IsInline());

    std::atomic<bool> release{false};
    std::atomic<int> processed{0};
    // Keeps a failure from hanging the test: if scheduling ran the work on this thread, release
    // would never be set and the loop below would spin forever.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    JobHandle h = JobSystem::ScheduleFor(64, 8, [&](std::size_t) {
        // Held until the main thread has come back from the schedule call.
        while (!release.load() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::yield();
        }
        processed.fetch_add(1);
    });
    // Nothing can have been counted yet, because the work waits for release before it adds to the
    // counter.
    EXPECT_EQ(processed.load(), 0);
    EXPECT_FALSE(h.IsCompleted());
    release = true;

    while (!h.IsCompleted() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(h.IsCompleted()) << "workers did not finish the job without Complete";
    EXPECT_EQ(processed.load(), 64);
    h.Complete();
    // Completing a second time must return without running the work again.
    h.Complete();
    EXPECT_EQ(processed.load(), 64);
}

TEST_F(JobSystemTest, EmptyHandleIsCompleted)
{
    // A default handle has no job behind it, so waiting on it returns at once.
    JobHandle h;
    EXPECT_FALSE(h.IsValid());
    EXPECT_TRUE(h.IsCompleted());
    h.Complete();
}

TEST_F(JobSystemTest, ExceptionFromABatchReachesComplete)
{
    for (const bool forceInline : {false, true}) {
        JobSystem::SetForceInline(forceInline);
        // Index 42 falls in the batch from 40 to 49. In inline mode the work runs during this
        // call, yet the exception must be held back until Complete().
        JobHandle h = JobSystem::ScheduleFor(100, 10, [](std::size_t i) {
            if (i == 42) {
                throw std::runtime_error("batch failed");
            }
        });
        EXPECT_THROW(h.Complete(), std::runtime_error) << "inline " << forceInline;
        // The exception is handed over once; a later Complete() returns normally.
        EXPECT_NO_THROW(h.Complete());
    }
}

// A handle that goes out of scope still waits, so the data it writes can be
// released right after.
TEST_F(JobSystemTest, DroppedHandleWaitsForItsBatches)
{
    std::atomic<int> processed{0};
    {
        JobHandle h = JobSystem::ScheduleFor(256, 4, [&](std::size_t) {
            // The short sleep makes it likely that batches are still running when the handle goes
            // out of scope.
            std::this_thread::sleep_for(std::chrono::microseconds(50));
            processed.fetch_add(1);
        });
    }
    EXPECT_EQ(processed.load(), 256);
}

} // namespace
