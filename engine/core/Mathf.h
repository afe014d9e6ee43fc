/*
 * Small stateless float helpers for clamping, interpolation, stepping and angle conversion.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace Engine::Core::Mathf {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float DEG_TO_RAD = PI / 180.0f;
inline constexpr float RAD_TO_DEG = 180.0f / PI;

constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
// t is clamped, so Lerp(2, 6, 1.5) gives 6 where LerpUnclamped gives 8.
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Equal ends would divide by zero, so they yield 0.
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
inline bool Approximately(float a, float b) { return std::fabs(a - b) < 1e-5f; }
inline float MoveTowards(float current, float target, float maxDelta)
{
    // Returning the target once it is within reach prevents overshoot: 9 towards 10 with a step of
    // 3 gives 10, not 12.
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return current + (target > current ? maxDelta : -maxDelta);
}
// Angle of a direction in degrees, counter-clockwise from +x.
inline float AngleDeg(float x, float y) { return std::atan2(y, x) * RAD_TO_DEG; }

} // namespace Engine::Core::Mathf
