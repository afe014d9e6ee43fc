#pragma once

#include "engine/core/Rect.h"

namespace Engine::UI {

// Distances in from the four edges of a rectangle: mask padding, the borders
// of a sliced sprite.
struct Insets {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;

    constexpr Insets() = default;
    constexpr Insets(float l, float b, float r, float t) : left(l), bottom(b), right(r), top(t) {}
    static constexpr Insets All(float v) { return {v, v, v, v}; }

    constexpr float Horizontal() const { return left + right; }
    constexpr float Vertical() const { return bottom + top; }
    constexpr bool IsZero() const { return left == 0.0f && bottom == 0.0f && right == 0.0f && top == 0.0f; }
    // The rectangle shrunk by these insets (never below zero size).
    constexpr Core::Rect Shrink(const Core::Rect& r) const
    {
        const float w = r.width - left - right;
        const float h = r.height - bottom - top;
        return {r.x + left, r.y + bottom, w > 0.0f ? w : 0.0f, h > 0.0f ? h : 0.0f};
    }
    constexpr bool operator==(const Insets&) const = default;
};

} // namespace Engine::UI
