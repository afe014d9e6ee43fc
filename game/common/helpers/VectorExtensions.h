#pragma once

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Vector4.h"

namespace Fernhollow::Extensions {

// One-line swizzles and single-component setters; each returns a copy.
class VectorExtensions {
public:
    using Vector2 = Engine::Core::Vector2;
    using Vector3 = Engine::Core::Vector3;
    using Vector4 = Engine::Render::Vector4;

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

    static constexpr Vector4 SetZ(Vector4 v, float z) { return {v.x, v.y, z, v.w}; }
};

} // namespace Fernhollow::Extensions
