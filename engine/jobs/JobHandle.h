#pragma once

#include <memory>

namespace Engine::Jobs {

struct JobState;

// A scheduled batch job. Copies share the same job; an empty handle counts as
// completed. Complete and IsCompleted are for the main thread.
class JobHandle {
public:
    JobHandle() = default;

    // Waits until every batch has run; the calling thread helps with the
    // batches still queued. Rethrows the first exception a batch threw.
    // Calling it again does nothing.
    void Complete();
    // True once every batch has run (Complete may still be needed to reap it).
    bool IsCompleted() const;
    // True when the handle refers to a job (scheduled, not yet reset).
    bool IsValid() const { return static_cast<bool>(state); }

private:
    friend class JobSystem;
    explicit JobHandle(std::shared_ptr<JobState> s) : state(std::move(s)) {}

    std::shared_ptr<JobState> state;
};

} // namespace Engine::Jobs
