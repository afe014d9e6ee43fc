#pragma once

#include "engine/core/Random.h"

namespace Engine::Particles {

// A value picked uniformly between two bounds for each particle (equal
// bounds: a constant).
struct MinMaxRange {
    float min = 0.0f;
    float max = 0.0f;

    constexpr MinMaxRange() = default;
    constexpr MinMaxRange(float value) : min(value), max(value) {}
    constexpr MinMaxRange(float lo, float hi) : min(lo), max(hi) {}

    float Pick(Core::RandomGenerator& random) const { return min == max ? min : random.Range(min, max); }
};

} // namespace Engine::Particles
