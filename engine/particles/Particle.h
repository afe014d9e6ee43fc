#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace Engine::Particles {

// One live particle, in the system's simulation space.
struct Particle {
    Core::Vector2 position;
    Core::Vector2 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f;
    // Degrees, counter-clockwise; degrees per second.
    float rotation = 0.0f;
    float angularVelocity = 0.0f;
    Core::Color color = Core::Color::White();

    // 0 at birth, 1 at death.
    float NormalizedAge() const { return lifetime > 0.0f ? age / lifetime : 1.0f; }
};

} // namespace Engine::Particles
