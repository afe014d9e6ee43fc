/*
 * Reduces rendered float samples to figures a test can compare: one channel, a frequency, a peak
 * or an RMS level. Interleaved output should go through Channel before crossings are counted,
 * since neighbouring floats otherwise belong to different channels.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>
#include <vector>

// Measurements on rendered samples, shared by the audio tests.
namespace SignalProbe {

// One channel of interleaved frames.
inline std::vector<float> Channel(std::span<const float> interleaved, int channels, int channel)
{
    std::vector<float> out;
    out.reserve(interleaved.size() / static_cast<std::size_t>(channels));
    for (std::size_t i = static_cast<std::size_t>(channel); i < interleaved.size();
         i += static_cast<std::size_t>(channels)) {
        out.push_back(interleaved[i]);
    }
    return out;
}

// Crossings from below zero to zero or above.
inline int RisingZeroCrossings(std::span<const float> s)
{
    int count = 0;
    for (std::size_t i = 1; i < s.size(); ++i) {
        if (s[i - 1] < 0.0f && s[i] >= 0.0f) {
            ++count;
        }
    }
    return count;
}

// A sine rises through zero once per cycle, so 220 crossings in 24000 samples at 48000 Hz give
// 440. The span must not be empty, as the length is the divisor.
inline double FrequencyByCrossings(std::span<const float> s, int sampleRate)
{
    return RisingZeroCrossings(s) * static_cast<double>(sampleRate) / static_cast<double>(s.size());
}

// Uses absolute values, so a negative swing counts too; an empty span gives 0.
inline float Peak(std::span<const float> s)
{
    float peak = 0.0f;
    for (float v : s) {
        peak = std::max(peak, std::fabs(v));
    }
    return peak;
}

inline double Rms(std::span<const float> s)
{
    if (s.empty()) {
        return 0.0;
    }
    double sum = 0.0;
    for (float v : s) {
        sum += static_cast<double>(v) * v;
    }
    return std::sqrt(sum / static_cast<double>(s.size()));
}

} // namespace SignalProbe
