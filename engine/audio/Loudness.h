#pragma once

#include <cstddef>
#include <vector>

namespace Engine::Audio {

// Measures of rendered PCM (interleaved frames, `channels` wide).
//
// Integrated loudness follows ITU-R BS.1770: K-weighting (a high shelf for the
// head and a high-pass), mean square per channel summed, 400 ms blocks with
// 75 % overlap, an absolute gate at -70 LUFS and a relative gate 10 LU below
// the ungated level. A clip shorter than one block is measured as one block
// of its own length: a 60 ms hit is then rated by the energy it has while it
// sounds, not diluted by silence it does not have.
struct Loudness {
    // LUFS; -inf for silence.
    static double Integrated(const std::vector<float>& samples, int channels, int sampleRate);
    // Largest sample magnitude, dBFS; -inf for silence.
    static double PeakDb(const std::vector<float>& samples);
    // Largest |mean| of a channel, as a fraction of the peak (0 for silence).
    static double DcOffset(const std::vector<float>& samples, int channels);
    // The step at the loop seam (last frame to first) over the 99.9th
    // percentile of the steps inside the clip, worst channel; 1 or less means
    // the seam is no sharper than the sound itself, a click gives many times that.
    static double SeamRatio(const std::vector<float>& samples, int channels);

    static constexpr double BLOCK_SECONDS = 0.4;
    static constexpr double ABSOLUTE_GATE = -70.0;
    static constexpr double RELATIVE_GATE = -10.0;
};

} // namespace Engine::Audio
