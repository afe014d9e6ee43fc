/*
 * Waits on or polls a shared job state, treating an empty handle as already finished.
 */
#include "engine/jobs/JobHandle.h"

#include "engine/jobs/internal/JobState.h"

namespace Engine::Jobs {

void JobHandle::Complete()
{
    if (state) {
        state->Wait();
    }
}

bool JobHandle::IsCompleted() const { return !state || state->done.load(std::memory_order_acquire); }

} // namespace Engine::Jobs
