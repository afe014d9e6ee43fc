/*
 * Small 4x4 matrix for transforming vectors and points. Vectors stand on the right of the matrix,
 * so in a product A * B it is B that acts first.
 */
#pragma once

#include "engine/core/Vector3.h"
#include "engine/render/Vector4.h"

#include <array>

namespace Engine::Render {

// Column vectors, m[row][col]; enough for view and projection maths.
struct Matrix4x4 {
    std::array<std::array<float, 4>, 4> m{};

    static Matrix4x4 Identity()
    {
        // Starts as all zeros through the initialiser of m, so only the diagonal needs setting.
        Matrix4x4 r;
        for (int i = 0; i < 4; ++i) {
            r.m[i][i] = 1.0f;
        }
        return r;
    }

    Matrix4x4 operator*(const Matrix4x4& o) const
    {
        Matrix4x4 r;
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) {
                float s = 0.0f;
                for (int k = 0; k < 4; ++k) {
                    s += m[i][k] * o.m[k][j];
                }
                r.m[i][j] = s;
            }
        }
        return r;
    }

    Vector4 operator*(const Vector4& v) const
    {
        auto row = [&](int i) { return m[i][0] * v.x + m[i][1] * v.y + m[i][2] * v.z + m[i][3] * v.w; };
        return {row(0), row(1), row(2), row(3)};
    }

    // Transforms a point (w = 1) and divides by w.
    Core::Vector3 MultiplyPoint(Core::Vector3 p) const
    {
        const Vector4 c = *this * Vector4{p.x, p.y, p.z, 1.0f};
        // A result of (4, 2, 6) with w = 2 becomes (2, 1, 3). When w is 0 the coordinates are
        // returned undivided.
        const float inv = c.w != 0.0f ? 1.0f / c.w : 1.0f;
        return {c.x * inv, c.y * inv, c.z * inv};
    }
};

} // namespace Engine::Render
