#pragma once

#include "engine/core/Random.h"
#include "engine/core/Vector2.h"
#include "engine/particles/ParticleShapeType.h"

namespace Engine::Particles {

// Where particles are born and which way they start moving, in the
// emitter's local space.
struct ParticleShape {
    ParticleShapeType type = ParticleShapeType::Point;
    float radius = 1.0f;
    // Circle: share of the radius that emits, from the rim inwards (1 = the
    // whole disc, 0 = the rim only).
    float radiusThickness = 1.0f;
    // Circle: degrees of the arc that emits, counter-clockwise from +x.
    float arc = 360.0f;
    // Cone: half-angle in degrees around local +y.
    float angle = 25.0f;
    // Edge: length of the segment.
    float length = 1.0f;
    // Turns and moves the whole shape (degrees counter-clockwise; local units).
    float rotation = 0.0f;
    Core::Vector2 offset{};

    struct Sample {
        Core::Vector2 position;
        Core::Vector2 direction;
    };
    Sample Emit(Core::RandomGenerator& random) const;
};

} // namespace Engine::Particles
