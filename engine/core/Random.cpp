/*
 * Produces repeatable pseudo-random numbers from four 32-bit words of state. Seeding expands one
 * integer into those words, and each draw advances them through NextU32, so the order and number
 * of calls decide later results.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace Engine::Core {

namespace {

// k must be 1 to 31, because shifting a 32-bit value by 32 is undefined.
std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

std::uint32_t SplitMix(std::uint64_t& state)
{
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 16);
}

} // namespace

RandomGenerator::RandomGenerator(std::uint32_t seed) { Seed(seed); }

void RandomGenerator::Seed(std::uint32_t seed)
{
    std::uint64_t st = seed;
    for (auto& v : s) {
        v = SplitMix(st);
    }
    // The xor and shift steps would keep an all-zero state at zero, so one bit is forced on.
    if ((s[0] | s[1] | s[2] | s[3]) == 0) {
        s[0] = 1;
    }
}

std::uint32_t RandomGenerator::NextU32()
{
    const std::uint32_t result = Rotl(s[1] * 5, 7) * 9;
    const std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

float RandomGenerator::Value()
{
    // 24 bits over 2^24 - 1 so both ends are reachable.
    return static_cast<float>(NextU32() >> 8) / 16777215.0f;
}

float RandomGenerator::Range(float min, float max) { return min + (max - min) * Value(); }

int RandomGenerator::Range(int min, int maxExclusive)
{
    if (maxExclusive <= min) {
        return min;
    }
    // Widened before subtracting, so a span larger than an int cannot overflow.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // The high half of the product scales the draw: span 6 and draw 0x80000000 give 3.
    return static_cast<int>(min + static_cast<std::int64_t>((static_cast<std::uint64_t>(NextU32()) * span) >> 32));
}

Vector2 RandomGenerator::InsideUnitCircle()
{
    const float angle = Range(0.0f, 6.2831853f);
    // Area grows with the square of the radius, so the root keeps points from crowding the centre.
    const float radius = std::sqrt(Value());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

Vector3 RandomGenerator::OnUnitSphere()
{
    const float z = Range(-1.0f, 1.0f);
    const float angle = Range(0.0f, 6.2831853f);
    // Rounding could push the difference just below zero, which sqrt would turn into NaN.
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {std::cos(angle) * r, std::sin(angle) * r, z};
}

RandomGenerator& Random::Global()
{
    static RandomGenerator generator;
    return generator;
}

} // namespace Engine::Core
