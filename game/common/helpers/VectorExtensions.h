/*
 * Small, stateless vector helpers: picking components, replacing one component, rotating in the
 * plane and finding a direction. Arguments come in by value, so the caller's vector stays
 * unchanged.
 */
#pragma once

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Vector4.h"

#include <cmath>

namespace Fernhollow::Extensions {

// One-line swizzles and single-component setters; each returns a copy.
class VectorExtensions {
public:
    using Vector2 = Engine::Core::Vector2;
    using Vector3 = Engine::Core::Vector3;
    using Vector4 = Engine::Render::Vector4;

    // The source z lands in the result's y: (1, 2, 3) gives (1, 3).
    static constexpr Vector2 XZ(Vector3 v) { return {v.x, v.z}; }
    static constexpr Vector2 XY(Vector3 v) { return {v.x, v.y}; }
    static constexpr Vector2 YZ(Vector3 v) { return {v.y, v.z}; }

    static constexpr Vector3 XYZ(Vector4 v) { return {v.x, v.y, v.z}; }
    static constexpr Vector2 XY(Vector4 v) { return {v.x, v.y}; }

    static constexpr Vector3 SetX(Vector3 v, float x) { return {x, v.y, v.z}; }
    static constexpr Vector3 SetY(Vector3 v, float y) { return {v.x, y, v.z}; }
    static constexpr Vector3 SetZ(Vector3 v, float z) { return {v.x, v.y, z}; }

    static constexpr Vector2 SetX(Vector2 v, float x) { return {x, v.y}; }
    static constexpr Vector2 SetY(Vector2 v, float y) { return {v.x, y}; }

    // The w component is carried over untouched.
    static constexpr Vector4 SetZ(Vector4 v, float z) { return {v.x, v.y, z, v.w}; }

    // Turned counter-clockwise by `degrees`.
    static Vector2 Rotate(Vector2 v, float degrees)
    {
        // The factor is pi / 180, since cos and sin take radians. Turning (1, 0) by 90 degrees
        // gives about (0, 1).
        const float r = degrees * 0.017453292519943295f;
        const float c = std::cos(r);
        const float s = std::sin(r);
        return {v.x * c - v.y * s, v.x * s + v.y * c};
    }
    // The unit vector from a to b; zero when they meet within 1e-5.
    static Vector2 DirectionTo(Vector2 a, Vector2 b)
    {
        const Vector2 d = b - a;
        const float length = d.Magnitude();
        // The length test avoids dividing by zero. From (1, 1) to (4, 5) the difference is (3, 4),
        // its length 5 and the result (0.6, 0.8).
        return length > 1e-5f ? d / length : Vector2{};
    }
};

} // namespace Fernhollow::Extensions
