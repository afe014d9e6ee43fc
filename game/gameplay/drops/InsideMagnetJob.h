#pragma once

#include "engine/core/Vector2.h"
#include "engine/jobs/IJobParallelFor.h"

#include <cstddef>
#include <cstdint>

namespace Fernhollow::Drops {

// The magnet radius test, one item per drop lying on the field: is the drop
// within the player's magnet radius (the circle itself counts as inside)?
// Runs on worker threads; each item writes only its own flag.
struct InsideMagnetJob : Engine::Jobs::IJobParallelFor {
    const Engine::Core::Vector2* positions = nullptr;
    Engine::Core::Vector2 playerPosition{};
    float magnetDistanceSqr = 0.0f;
    std::uint8_t* isInside = nullptr;

    void Execute(std::size_t index) const override
    {
        isInside[index] = (playerPosition - positions[index]).SqrMagnitude() <= magnetDistanceSqr ? 1 : 0;
    }
};

} // namespace Fernhollow::Drops
