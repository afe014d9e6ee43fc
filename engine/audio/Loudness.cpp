/*
 * Measures interleaved float PCM: loudness, peak, DC offset and the jump at a loop seam.
 * Integrated does the most work: each channel runs through two fresh filters, the squared outputs
 * are summed per frame, and block averages of that power pass two gates before they become one
 * figure. The functions share no state. Those that work per channel treat a width below 1 as 1 and
 * leave out a trailing partial frame.
 */
#include "engine/audio/Loudness.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace Engine::Audio {

namespace {

// Second-order filter in transposed direct form II, with its feedback coefficients already divided
// by a0. z1 and z2 carry history between samples, so one instance serves one channel, first frame
// to last.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double z1 = 0.0, z2 = 0.0;
    double Step(double x)
    {
        const double y = b0 * x + z1;
        // z1 needs the old z2, so it has to be updated first.
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// The two K-weighting stages, designed from their analogue prototypes so any
// sample rate gets the curve the 48 kHz coefficients describe.
Biquad HeadShelf(int sampleRate)
{
    const double f0 = 1681.974450955533;
    const double gain = 3.999843853973347;
    const double q = 0.7071752369554196;
    // Prewarps f0 for the bilinear transform, which needs a rate above twice f0. The shelf's gain
    // is then 1 at DC and vh, about 1.585, at half the sample rate.
    const double k = std::tan(std::numbers::pi * f0 / sampleRate);
    const double vh = std::pow(10.0, gain / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

Biquad LowCut(int sampleRate)
{
    const double f0 = 38.13547087602444;
    const double q = 0.5003270373238773;
    const double k = std::tan(std::numbers::pi * f0 / sampleRate);
    const double a0 = 1.0 + k / q + k * k;
    // The double zero at DC makes a constant offset die away instead of counting as loudness.
    return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

double ToLufs(double meanSquare)
{
    return meanSquare > 0.0 ? -0.691 + 10.0 * std::log10(meanSquare) : -std::numeric_limits<double>::infinity();
}

} // namespace

double Loudness::Integrated(const std::vector<float>& samples, int channels, int sampleRate)
{
    const std::size_t width = static_cast<std::size_t>(std::max(channels, 1));
    const std::size_t frames = samples.size() / width;
    if (frames == 0 || sampleRate <= 0) {
        return -std::numeric_limits<double>::infinity();
    }
    // Squared K-weighted samples summed over channels (all weighted 1: left,
    // right or mono).
    std::vector<double> power(frames, 0.0);
    for (std::size_t c = 0; c < width; ++c) {
        Biquad shelf = HeadShelf(sampleRate);
        Biquad cut = LowCut(sampleRate);
        for (std::size_t i = 0; i < frames; ++i) {
            const double y = cut.Step(shelf.Step(samples[i * width + c]));
            power[i] += y * y;
        }
    }
    // Running sums turn each block's energy into one subtraction, however much the blocks overlap.
    std::vector<double> prefix(frames + 1, 0.0);
    for (std::size_t i = 0; i < frames; ++i) {
        prefix[i + 1] = prefix[i] + power[i];
    }

    const auto block = std::min(frames, static_cast<std::size_t>(std::llround(BLOCK_SECONDS * sampleRate)));
    // At 48 kHz a block is 19200 frames and a hop 4800, so one second yields 7 blocks. The floor
    // of 1 keeps the loop moving when a block has fewer than 4 frames.
    const std::size_t hop = std::max<std::size_t>(1, block / 4);
    std::vector<double> blocks;
    for (std::size_t start = 0; start + block <= frames; start += hop) {
        blocks.push_back((prefix[start + block] - prefix[start]) / static_cast<double>(block));
    }

    // Compares in LUFS but averages linear power. Returns 0 when no block passes, which the caller
    // reads as silence.
    auto gatedMean = [&](double gate) {
        double sum = 0.0;
        std::size_t n = 0;
        for (double z : blocks) {
            if (ToLufs(z) > gate) {
                sum += z;
                ++n;
            }
        }
        return n > 0 ? sum / static_cast<double>(n) : 0.0;
    };
    const double ungated = gatedMean(ABSOLUTE_GATE);
    if (ungated <= 0.0) {
        return -std::numeric_limits<double>::infinity();
    }
    // An ungated level of -20 puts the gate at -30; one of -65 would put it at -75, so -70 stays
    // in force. The loudest block passes in both cases.
    return ToLufs(gatedMean(std::max(ABSOLUTE_GATE, ToLufs(ungated) + RELATIVE_GATE)));
}

double Loudness::PeakDb(const std::vector<float>& samples)
{
    float peak = 0.0f;
    for (float v : samples) {
        peak = std::max(peak, std::abs(v));
    }
    return peak > 0.0f ? 20.0 * std::log10(peak) : -std::numeric_limits<double>::infinity();
}

double Loudness::DcOffset(const std::vector<float>& samples, int channels)
{
    const std::size_t width = static_cast<std::size_t>(std::max(channels, 1));
    const std::size_t frames = samples.size() / width;
    float peak = 0.0f;
    for (float v : samples) {
        peak = std::max(peak, std::abs(v));
    }
    if (frames == 0 || peak == 0.0f) {
        return 0.0;
    }
    double worst = 0.0;
    for (std::size_t c = 0; c < width; ++c) {
        double sum = 0.0;
        for (std::size_t i = 0; i < frames; ++i) {
            sum += samples[i * width + c];
        }
        worst = std::max(worst, std::abs(sum / static_cast<double>(frames)));
    }
    // The peak spans all channels, so a quiet channel's offset is rated against the loudest sample
    // of the whole clip.
    return worst / peak;
}

double Loudness::SeamRatio(const std::vector<float>& samples, int channels)
{
    const std::size_t width = static_cast<std::size_t>(std::max(channels, 1));
    const std::size_t frames = samples.size() / width;
    if (frames < 2) {
        return 0.0;
    }
    double worst = 0.0;
    std::vector<float> steps(frames - 1);
    for (std::size_t c = 0; c < width; ++c) {
        for (std::size_t i = 0; i + 1 < frames; ++i) {
            steps[i] = std::abs(samples[(i + 1) * width + c] - samples[i * width + c]);
        }
        // With 1001 frames there are 1000 steps and this is index 998, the second largest, so one
        // lone jump inside the clip does not raise the yardstick. nth_element reorders steps,
        // which does no harm because each channel refills them.
        const auto at = steps.begin() + static_cast<std::ptrdiff_t>((steps.size() - 1) * 999 / 1000);
        std::nth_element(steps.begin(), at, steps.end());
        const double typical = *at;
        const double seam = std::abs(samples[c] - samples[(frames - 1) * width + c]);
        if (seam > 0.0) {
            worst = std::max(worst, typical > 0.0 ? seam / typical : std::numeric_limits<double>::infinity());
        }
    }
    return worst;
}

} // namespace Engine::Audio
