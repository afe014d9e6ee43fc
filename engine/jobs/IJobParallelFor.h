#pragma once

#include <cstddef>

namespace Engine::Jobs {

// Body of a data-parallel loop. Execute runs on worker threads, at the same
// time for different indices, so it may only write the slots of its own index.
class IJobParallelFor {
public:
    virtual ~IJobParallelFor() = default;
    virtual void Execute(std::size_t index) const = 0;
};

} // namespace Engine::Jobs
