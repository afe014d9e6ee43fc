#pragma once

#include "engine/jobs/JobSystem.h"

#include <oneapi/tbb/task_arena.h>
#include <oneapi/tbb/task_group.h>

#include <atomic>
#include <cstddef>
#include <exception>
#include <memory>

namespace Engine::Jobs {

// Shared by the handles of one job and the task that runs it.
struct JobState {
    JobState() = default;
    JobState(const JobState&) = delete;
    JobState& operator=(const JobState&) = delete;
    // A job dropped without Complete is still waited for: its body refers to
    // memory the owner is about to release.
    ~JobState();

    void Wait();

    std::shared_ptr<tbb::task_arena> arena;
    tbb::task_group group;
    JobSystem::BatchBody body;
    std::size_t count = 0;
    std::size_t batchSize = 1;
    std::atomic<bool> done{false};
    bool reaped = false;
    // Inline jobs keep their exception for Complete, like threaded ones.
    std::exception_ptr inlineError;
};

} // namespace Engine::Jobs
