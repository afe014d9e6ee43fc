#pragma once

#include <limits>

namespace Engine::Anim {

// One key of a curve: a value at a time, with the slopes (value per second)
// the curve has arriving at it and leaving it. An infinite slope makes the
// segment a step: it holds the earlier value until the next key.
struct Keyframe {
    static constexpr float CONSTANT = std::numeric_limits<float>::infinity();

    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float t, float v, float in = 0.0f, float out = 0.0f)
        : time(t), value(v), inTangent(in), outTangent(out)
    {}
};

} // namespace Engine::Anim
