#include "engine/particles/ParticleShape.h"

#include "engine/core/Mathf.h"

#include <algorithm>
#include <cmath>

namespace Engine::Particles {

namespace {

Core::Vector2 Turn(Core::Vector2 v, float degrees)
{
    if (degrees == 0.0f) {
        return v;
    }
    const float r = degrees * Core::Mathf::DEG_TO_RAD;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

Core::Vector2 AtAngle(float degrees)
{
    const float r = degrees * Core::Mathf::DEG_TO_RAD;
    return {std::cos(r), std::sin(r)};
}

} // namespace

ParticleShape::Sample ParticleShape::Emit(Core::RandomGenerator& random) const
{
    Sample s;
    switch (type) {
    case ParticleShapeType::Point:
        s.position = {};
        s.direction = AtAngle(random.Range(0.0f, 360.0f));
        break;
    case ParticleShapeType::Circle: {
        const float a = random.Range(0.0f, std::clamp(arc, 0.0f, 360.0f));
        // Uniform over the ring's area, not bunched at the centre.
        const float inner = 1.0f - std::clamp(radiusThickness, 0.0f, 1.0f);
        const float d = radius * std::sqrt(random.Range(inner * inner, 1.0f));
        s.direction = AtAngle(a);
        s.position = s.direction * d;
        break;
    }
    case ParticleShapeType::Cone: {
        // Across the base; the tilt grows with the distance from its middle,
        // so a cone with a base spreads like one with an apex below it.
        const float u = random.Range(-1.0f, 1.0f);
        const float tilt = u * std::clamp(angle, 0.0f, 90.0f) * Core::Mathf::DEG_TO_RAD;
        s.position = {u * radius, 0.0f};
        s.direction = {std::sin(tilt), std::cos(tilt)};
        break;
    }
    case ParticleShapeType::Edge:
        s.position = {random.Range(-0.5f, 0.5f) * length, 0.0f};
        s.direction = {0.0f, 1.0f};
        break;
    }
    s.position = Turn(s.position, rotation) + offset;
    s.direction = Turn(s.direction, rotation);
    return s;
}

} // namespace Engine::Particles
