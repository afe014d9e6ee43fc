#pragma once

#include "game/easing/EasingType.h"

#include <array>

namespace Fernhollow::Easing {

// A curve: progress 0..1 in, eased progress out. Plain functions without
// state, so worker threads may call them.
using EasingFunction = float (*)(float);

// The fixed set of curves. Single precision throughout, except that sines,
// cosines and powers of two are taken in double precision and rounded back.
// No curve clamps: tweens pass t slightly above 1 on their last step, and
// the back and elastic shapes leave 0..1 on their own.
class EasingFunctions {
public:
    // Single-precision pi and 13*pi/2, the constants the curves are tuned with.
    static constexpr float PI = 3.1415927f;
    static constexpr float ELASTIC_K = 20.420353f;

    // The curve of that type at t; a value outside the enumeration gives t back.
    static float ApplyEasing(float t, EasingType easingType);
    // Entry i is the curve of EasingType value i; built once on first use.
    static const std::array<EasingFunction, EASING_TYPE_COUNT>& Functions();

    static bool Approximately(float a, float b);

    static float Linear(float t);
    static float QuadIn(float t);
    static float QuadOut(float t);
    // An in-out shape, whatever the name says.
    static float QuadOutIn(float t);
    static float CubicIn(float t);
    static float CubicOut(float t);
    static float CubicInOut(float t);
    static float QuartIn(float t);
    static float QuartOut(float t);
    static float QuartInOut(float t);
    static float QuintIn(float t);
    static float QuintOut(float t);
    static float QuintInOut(float t);
    static float SineIn(float t);
    static float SineOut(float t);
    static float SineInOut(float t);
    static float CircIn(float t);
    static float CircOut(float t);
    static float CircInOut(float t);
    static float ExpoIn(float t);
    static float ExpoOut(float t);
    static float ExpoInOut(float t);
    static float ElasticIn(float t);
    static float ElasticOut(float t);
    static float ElasticInOut(float t);
    static float BackIn(float t);
    static float BackOut(float t);
    static float BackInOut(float t);
    static float BounceIn(float t);
    static float BounceOut(float t);
    static float BounceInOut(float t);
};

} // namespace Fernhollow::Easing
