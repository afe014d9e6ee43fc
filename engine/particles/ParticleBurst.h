#pragma once

#include "engine/particles/MinMaxRange.h"

namespace Engine::Particles {

// `count` particles at `time` seconds into each cycle of the system, repeated
// `cycles` times `interval` seconds apart. Times are within [0, duration).
struct ParticleBurst {
    float time = 0.0f;
    MinMaxRange count{10.0f};
    int cycles = 1;
    float interval = 0.01f;
};

} // namespace Engine::Particles
