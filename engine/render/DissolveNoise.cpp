/*
 * Builds one tileable 128 by 128 noise table on first use and shares it read-only afterwards. The
 * constructor sums three octaves of hashed lattice noise per cell, then swaps each sum for its
 * rank among all cells. That fixes how many cells lie below a threshold, whatever shape the raw
 * noise had.
 */
#include "engine/render/DissolveNoise.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Engine::Render {

namespace {

// Integer hash to a lattice value in [0, 1); fixed so the pattern never changes.
float Lattice(int x, int y, int period, std::uint32_t seed)
{
    // The second modulo handles negatives: -1 with period 8 becomes 7. At the far edge 8 becomes
    // 0, which makes the pattern tile.
    x = ((x % period) + period) % period;
    y = ((y % period) + period) % period;
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // 24 bits fit a float exactly, so the largest result stays below 1.
    return static_cast<float>(h & 0xFFFFFF) / 16777216.0f;
}

float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

float ValueNoise(float x, float y, int period, std::uint32_t seed)
{
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const float fx = Smooth(x - static_cast<float>(x0));
    const float fy = Smooth(y - static_cast<float>(y0));
    const float a = Lattice(x0, y0, period, seed);
    const float b = Lattice(x0 + 1, y0, period, seed);
    const float c = Lattice(x0, y0 + 1, period, seed);
    const float d = Lattice(x0 + 1, y0 + 1, period, seed);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

} // namespace

const DissolveNoise& DissolveNoise::Instance()
{
    static const DissolveNoise noise;
    return noise;
}

DissolveNoise::DissolveNoise() : values(static_cast<std::size_t>(SIZE) * SIZE)
{
    std::vector<float> raw(values.size());
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            float v = 0.0f;
            float amp = 1.0f;
            int period = 8;
            for (int octave = 0; octave < 3; ++octave) {
                // Periods 8, 16 and 32 give blobs 16, 8 and 4 cells wide, at weights 1, 0.5 and
                // 0.25.
                const float scale = static_cast<float>(period) / SIZE;
                v += amp * ValueNoise(x * scale, y * scale, period, static_cast<std::uint32_t>(octave + 1));
                amp *= 0.5f;
                period *= 2;
            }
            raw[static_cast<std::size_t>(y * SIZE + x)] = v;
        }
    }
    // Replace each value by its rank: a uniform spread keeps the dissolve even.
    std::vector<std::uint32_t> order(raw.size());
    std::iota(order.begin(), order.end(), 0u);
    // Breaking ties by index leaves one possible order, whichever sort algorithm runs.
    std::sort(order.begin(), order.end(),
              [&](std::uint32_t a, std::uint32_t b) { return raw[a] < raw[b] || (raw[a] == raw[b] && a < b); });
    for (std::size_t rank = 0; rank < order.size(); ++rank) {
        values[order[rank]] = static_cast<float>(rank) / static_cast<float>(order.size());
    }
}

} // namespace Engine::Render
