/*
 * Turns an easing type into a curve through a function table and computes the curves, each from t
 * alone. The in-out shapes that branch at 0.5 use one formula per half, and both halves give 0.5
 * there, so the motion has no jump in the middle. A change to one half must keep that shared
 * value.
 */
#include "game/easing/EasingFunctions.h"

#include <cmath>

namespace Fernhollow::Easing {

namespace {

// Transcendentals in double, rounded back to single.
float Sin(float x) { return static_cast<float>(std::sin(static_cast<double>(x))); }
float Cos(float x) { return static_cast<float>(std::cos(static_cast<double>(x))); }
float Pow2(float x) { return static_cast<float>(std::pow(2.0, static_cast<double>(x))); }

constexpr float PI = EasingFunctions::PI;
constexpr float K = EasingFunctions::ELASTIC_K;

} // namespace

bool EasingFunctions::Approximately(float a, float b) { return std::fabs(a - b) < 0.00001f; }

float EasingFunctions::ApplyEasing(float t, EasingType easingType)
{
    const int index = static_cast<int>(easingType);
    // A cast can produce a value without a table entry, and the array operator below does not
    // check its index.
    if (index < 0 || index >= EASING_TYPE_COUNT) {
        return t;
    }
    return Functions()[static_cast<std::size_t>(index)](t);
}

const std::array<EasingFunction, EASING_TYPE_COUNT>& EasingFunctions::Functions()
{
    // The order must match the numeric values of EasingType, since ApplyEasing indexes by them.
    // Too few entries would still compile and leave null pointers at the end of the table.
    static const std::array<EasingFunction, EASING_TYPE_COUNT> table = {
        &Linear,       &QuadIn,     &QuadOut,   &QuadOutIn, &CubicIn,    &CubicOut,  &CubicInOut,  &QuartIn,
        &QuartOut,     &QuartInOut, &QuintIn,   &QuintOut,  &QuintInOut, &SineIn,    &SineOut,     &SineInOut,
        &CircIn,       &CircOut,    &CircInOut, &ExpoIn,    &ExpoOut,    &ExpoInOut, &ElasticIn,   &ElasticOut,
        &ElasticInOut, &BackIn,     &BackOut,   &BackInOut, &BounceIn,   &BounceOut, &BounceInOut,
    };
    return table;
}

float EasingFunctions::Linear(float t) { return t; }

float EasingFunctions::QuadIn(float t) { return t * t; }

float EasingFunctions::QuadOut(float t) { return -(t - 2.0f) * t; }

float EasingFunctions::QuadOutIn(float t)
{
    if (t < 0.5f) {
        return 2.0f * t * t;
    }
    // The first half mirrored, 1 - 2(1 - t)^2 multiplied out: t = 0.75 gives 3 - 1.125 - 1 =
    // 0.875.
    return 4.0f * t - 2.0f * t * t - 1.0f;
}

float EasingFunctions::CubicIn(float t) { return t * t * t; }

float EasingFunctions::CubicOut(float t)
{
    const float f = t - 1.0f;
    return f * f * f + 1.0f;
}

float EasingFunctions::CubicInOut(float t)
{
    if (t < 0.5f) {
        return 4.0f * t * t * t;
    }
    // u runs from -1 to 0 over this half: t = 0.75 gives u = -0.5 and 0.5 * -0.125 + 1 = 0.9375.
    const float u = 2.0f * t - 2.0f;
    return 0.5f * u * u * u + 1.0f;
}

float EasingFunctions::QuartIn(float t) { return t * t * t * t; }

float EasingFunctions::QuartOut(float t)
{
    const float f = t - 1.0f;
    // The factor (1 - t) is -f, so this is 1 - f^4; an even power loses the sign of f, which has
    // to be put back.
    return (1.0f - t) * (f * f * f) + 1.0f;
}

float EasingFunctions::QuartInOut(float t)
{
    if (t < 0.5f) {
        return 8.0f * t * t * t * t;
    }
    const float u = t - 1.0f;
    return -8.0f * u * u * u * u + 1.0f;
}

float EasingFunctions::QuintIn(float t) { return t * t * t * t * t; }

float EasingFunctions::QuintOut(float t)
{
    const float f = t - 1.0f;
    return f * f * f * f * f + 1.0f;
}

float EasingFunctions::QuintInOut(float t)
{
    if (t < 0.5f) {
        return 16.0f * t * t * t * t * t;
    }
    const float u = 2.0f * t - 2.0f;
    return 0.5f * u * u * u * u * u + 1.0f;
}

float EasingFunctions::SineIn(float t) { return Sin((t - 1.0f) * PI / 2.0f) + 1.0f; }

float EasingFunctions::SineOut(float t) { return Sin(t * PI / 2.0f); }

float EasingFunctions::SineInOut(float t) { return 0.5f * (1.0f - Cos(t * PI)); }

float EasingFunctions::CircIn(float t) { return 1.0f - std::sqrt(1.0f - t * t); }

float EasingFunctions::CircOut(float t) { return std::sqrt((2.0f - t) * t); }

float EasingFunctions::CircInOut(float t)
{
    if (t < 0.5f) {
        return 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * (t * t)));
    }
    return 0.5f * (std::sqrt(-(2.0f * t - 1.0f) * (2.0f * t - 3.0f)) + 1.0f);
}

float EasingFunctions::ExpoIn(float t)
{
    // The power alone would give 2^-10, about 0.001, at t = 0, so a tween would begin with a small
    // step.
    if (Approximately(t, 0.0f)) {
        return t;
    }
    return Pow2(10.0f * (t - 1.0f));
}

float EasingFunctions::ExpoOut(float t)
{
    if (Approximately(t, 1.0f)) {
        return t;
    }
    return 1.0f - Pow2(-10.0f * t);
}

float EasingFunctions::ExpoInOut(float t)
{
    if (Approximately(t, 0.0f) || Approximately(t, 1.0f)) {
        return t;
    }
    if (t < 0.5f) {
        return 0.5f * Pow2(20.0f * t - 10.0f);
    }
    return -0.5f * Pow2(10.0f - 20.0f * t) + 1.0f;
}

// At t = 1 the sine of K is 1 and so is the power, which puts the end on 1; towards t = 0 the
// power damps the swing.
float EasingFunctions::ElasticIn(float t) { return Sin(K * t) * Pow2(10.0f * (t - 1.0f)); }

float EasingFunctions::ElasticOut(float t) { return Sin(-K * (t + 1.0f)) * Pow2(-10.0f * t) + 1.0f; }

float EasingFunctions::ElasticInOut(float t)
{
    const float a = 2.0f * t - 1.0f;
    if (t < 0.5f) {
        return 0.5f * Sin(K * (2.0f * t)) * Pow2(10.0f * a);
    }
    // At t = 0.5, a is 0 and Sin(-K) is -1, giving 0.5 * (-1 + 2) = 0.5.
    return 0.5f * (Sin(-K * (a + 1.0f)) * Pow2(-10.0f * a) + 2.0f);
}

// Dips below zero before it rises: t = 0.5 gives 0.125 - 0.5 = -0.375.
float EasingFunctions::BackIn(float t) { return t * t * t - t * Sin(t * PI); }

float EasingFunctions::BackOut(float t)
{
    const float u = 1.0f - t;
    return u * Sin(u * PI) - u * u * u + 1.0f;
}

float EasingFunctions::BackInOut(float t)
{
    if (t < 0.5f) {
        const float a = 2.0f * t;
        return 0.5f * (a * a * a - a * Sin(a * PI));
    }
    // a falls from 1 to 0 here, so this is BackOut squeezed into the upper half: t = 0.75 gives a
    // = 0.5 and 0.5 * 1.375 + 0.5 = 1.1875.
    const float a = 2.0f - 2.0f * t;
    return 0.5f * (a * Sin(a * PI) - a * a * a + 1.0f) + 0.5f;
}

float EasingFunctions::BounceIn(float t) { return 1.0f - BounceOut(1.0f - t); }

float EasingFunctions::BounceOut(float t)
{
    // Four parabolas that meet at about 1, with dips to about 0.7, 0.91 and 0.973 between them.
    // Limits and coefficients belong together; changing one alone opens a jump where two pieces
    // meet.
    if (t < 0.36363637f) {
        return t * 121.0f * t * 0.0625f;
    }
    if (t < 0.72727275f) {
        return 9.075f * t * t - 9.9f * t + 3.4f;
    }
    if (t < 0.9f) {
        return 12.066482f * t * t - 19.635458f * t + 8.898061f;
    }
    return 10.8f * t * t - 20.52f * t + 10.72f;
}

float EasingFunctions::BounceInOut(float t)
{
    if (t < 0.5f) {
        return 0.5f * BounceIn(2.0f * t);
    }
    return 0.5f * BounceOut(2.0f * t - 1.0f) + 0.5f;
}

} // namespace Fernhollow::Easing
