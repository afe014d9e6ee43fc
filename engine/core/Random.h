#pragma once

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <cstdint>

namespace Engine::Core {

// Seedable generator (xoshiro128**), the same sequence on every platform.
class RandomGenerator {
public:
    explicit RandomGenerator(std::uint32_t seed = 0x9E3779B9u);

    void Seed(std::uint32_t seed);
    std::uint32_t NextU32();
    // Uniform in [0, 1] inclusive.
    float Value();
    // Uniform in [min, max] inclusive.
    float Range(float min, float max);
    // Uniform in [min, maxExclusive); returns min when the range is empty.
    int Range(int min, int maxExclusive);
    Vector2 InsideUnitCircle();
    Vector3 OnUnitSphere();

private:
    std::uint32_t s[4];
};

// The process-wide generator the game draws from.
class Random {
public:
    static void InitState(std::uint32_t seed) { Global().Seed(seed); }
    static float Value() { return Global().Value(); }
    static float Range(float min, float max) { return Global().Range(min, max); }
    static int Range(int min, int maxExclusive) { return Global().Range(min, maxExclusive); }
    static Vector2 InsideUnitCircle() { return Global().InsideUnitCircle(); }
    static Vector3 OnUnitSphere() { return Global().OnUnitSphere(); }
    static RandomGenerator& Global();
};

} // namespace Engine::Core
