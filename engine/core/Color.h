/*
 * An RGBA value made of four floats. Every operation is constexpr and returns a new colour,
 * leaving its operands unchanged. Nothing here clamps, so sums, differences and scaled colours can
 * leave the 0..1 range.
 */
#pragma once

#include <cstdint>

namespace Engine::Core {

// Linear 0..1 channels; alpha 1 is opaque.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }

    // 0xRRGGBB or 0xRRGGBBAA when hasAlpha.
    static constexpr Color FromHex(std::uint32_t hex, bool hasAlpha = false)
    {
        // With alpha, red sits in the top byte: 0xFF800040 gives r 1, g 128/255 (about 0.502), b 0
        // and a 64/255 (about 0.251).
        if (hasAlpha) {
            return {((hex >> 24) & 0xFF) / 255.0f, ((hex >> 16) & 0xFF) / 255.0f, ((hex >> 8) & 0xFF) / 255.0f,
                    (hex & 0xFF) / 255.0f};
        }
        // The top byte is ignored here.
        return {((hex >> 16) & 0xFF) / 255.0f, ((hex >> 8) & 0xFF) / 255.0f, (hex & 0xFF) / 255.0f, 1.0f};
    }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Alpha is scaled too: an opaque colour times 0.5 has alpha 0.5. WithAlpha sets it back.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr bool operator==(const Color&) const = default;

    // t is not clamped; Black to White at 1.5 gives channels of 1.5.
    static constexpr Color Lerp(Color x, Color y, float t) { return x + (y - x) * t; }
};

} // namespace Engine::Core
