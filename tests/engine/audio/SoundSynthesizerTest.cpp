/*
 * Renders short sound recipes and checks the samples by measuring length, zero crossings, peak,
 * loudness and spectrum. Inline JSON goes through Recipe into SoundSynthesizer::RenderSamples,
 * while recipes on disk come in through LoadClip and LoadFolder. Sample windows are written for
 * 44100 Hz, so 4410 samples are 0.1 s. The spectral tests at the end go through PowerSpectrum, and
 * AliasDb also measures the waves NaiveWave draws for comparison. The tests share no changing
 * state and can run in any order.
 */
#include "SignalProbe.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/Loudness.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/audio/SoundSynthesizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <numbers>
#include <span>
#include <string>
#include <utility>
#include <vector>

using Engine::Audio::Loudness;
using Engine::Audio::SoundRecipe;
using Engine::Audio::SoundSynthesizer;

namespace {

const std::string TEST_RECIPES = std::string(FERNHOLLOW_CONTENT_DIR) + "/audio/test";

SoundRecipe Recipe(const std::string& json) { return SoundRecipe::Parse(json, "inline.json", "inline"); }

// One part at constant level: sustain is 1, and a release of 0 makes the clip last exactly
// `seconds`. `wave` is pasted in unescaped, so it has to be a plain name.
std::string SteadyTone(const std::string& wave, double frequency, double seconds)
{
    return R"({ "parts": [ { "wave": ")" + wave + R"(", "frequency": )" + std::to_string(frequency) +
        R"(, "duration": )" + std::to_string(seconds) +
        R"(, "envelope": { "attack": 0, "decay": 0, "sustain": 1, "release": 0 } } ] })";
}

// For amplitudes, hence the 20: 0 dB gives 1.0 and -20 dB gives 0.1. AliasDb works on energy and
// uses 10.
double DbToGain(double db) { return std::pow(10.0, db / 20.0); }

} // namespace

TEST(SoundSynthesizer, SineRecipeHasItsLengthFrequencyAndPeak)
{
    const auto clip = SoundSynthesizer::LoadClip(TEST_RECIPES + "/sine_440.json");
    EXPECT_EQ(clip->Name(), "sine_440");
    EXPECT_EQ(clip->SampleRate(), 44100);
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_EQ(clip->Frames(), 22050u);
    // 440 Hz for half a second: 220 rising crossings, give or take the edge.
    EXPECT_NEAR(SignalProbe::RisingZeroCrossings(clip->Samples()), 220, 1);
    // An effect of the default category, levelled by loudness: a steady sine
    // at -18 LUFS peaks at -18 + 0.691 + 3.01 dBFS (440 Hz is barely K-weighted).
    const std::vector<float> s(clip->Samples().begin(), clip->Samples().end());
    EXPECT_NEAR(Loudness::Integrated(s, 1, 44100), SoundRecipe::LoudnessTarget(SoundRecipe::Category::Combat), 0.05);
    EXPECT_NEAR(20.0 * std::log10(clip->Peak()), -14.3, 0.3);
}

TEST(SoundSynthesizer, EveryPitchedWaveformSoundsAtItsFrequency)
{
    struct Case {
        const char* wave;
        double frequency;
    };
    for (const Case c : {Case{"sine", 220}, Case{"sine", 1500}, Case{"square", 330}, Case{"square", 2000},
                         Case{"triangle", 440}, Case{"triangle", 3000}, Case{"saw", 110}, Case{"saw", 880}}) {
        SCOPED_TRACE(std::string(c.wave) + " " + std::to_string(c.frequency));
        const auto samples = SoundSynthesizer::RenderSamples(Recipe(SteadyTone(c.wave, c.frequency, 1.0)));
        ASSERT_EQ(samples.size(), 44100u);
        EXPECT_NEAR(SignalProbe::FrequencyByCrossings(samples, 44100), c.frequency, c.frequency * 0.01 + 1.0);
    }
}

TEST(SoundSynthesizer, PitchSweepMovesFromStartToEndFrequency)
{
    for (const char* curve : {"linear", "exponential"}) {
        SCOPED_TRACE(curve);
        const auto samples = SoundSynthesizer::RenderSamples(Recipe(std::string(R"({ "parts": [ {
            "wave": "sine", "frequency": 200, "sweepTo": 1600, "sweepCurve": ")") +
                                                                    curve + R"(",
            "duration": 1.0, "envelope": { "attack": 0, "release": 0 } } ] })"));
        const std::span<const float> all(samples);
        // Windows of 50 ms at both ends. The pitch already moves inside them: the linear sweep
        // climbs from 200 to 270 Hz in the first, the exponential one from 1442 to 1600 Hz in the
        // last. The tolerances cover that and the few cycles counted, about ten at 200 Hz.
        const double early = SignalProbe::FrequencyByCrossings(all.subspan(0, 2205), 44100);
        const double late = SignalProbe::FrequencyByCrossings(all.subspan(samples.size() - 2205), 44100);
        EXPECT_NEAR(early, 200.0, 120.0);
        EXPECT_NEAR(late, 1600.0, 150.0);
    }
    // Halfway through, the curves differ: linear is at the mean, exponential at the geometric mean.
    auto middle = [](const char* curve) {
        const auto samples = SoundSynthesizer::RenderSamples(Recipe(std::string(R"({ "parts": [ {
            "wave": "sine", "frequency": 200, "sweepTo": 1600, "sweepCurve": ")") +
                                                                    curve + R"(",
            "duration": 1.0, "envelope": { "attack": 0, "release": 0 } } ] })"));
        // A tenth of a second centred on 0.5 s. The expected values are (200 + 1600) / 2 = 900 and
        // sqrt(200 * 1600) = 566.
        return SignalProbe::FrequencyByCrossings(std::span<const float>(samples).subspan(22050 - 2205, 4410), 44100);
    };
    EXPECT_NEAR(middle("linear"), 900.0, 60.0);
    EXPECT_NEAR(middle("exponential"), 566.0, 60.0);
}

TEST(SoundSynthesizer, EnvelopeShapesAttackSustainAndRelease)
{
    const auto samples = SoundSynthesizer::RenderSamples(Recipe(R"({ "peak": 0, "parts": [ {
        "wave": "square", "frequency": 100, "duration": 0.5,
        "envelope": { "attack": 0.1, "decay": 0.1, "sustain": 0.5, "release": 0.2 } } ] })"));
    // The release follows `duration`: 0.5 + 0.2 s is 30870 samples. Asserted first because subspan
    // does not check its range, and the windows below rely on this size.
    ASSERT_EQ(samples.size(), 30870u);
    const std::span<const float> s(samples);
    // Loudest sample between two times in seconds. A square wave stays near full swing, so even a
    // 2 ms window, shorter than the 10 ms period, reads the envelope and not the wave.
    auto peakAt = [&](double from, double to) {
        return SignalProbe::Peak(
            s.subspan(static_cast<std::size_t>(from * 44100), static_cast<std::size_t>((to - from) * 44100)));
    };
    // The envelope tops out at 0.1 s, where attack meets decay. Levels below are relative to this,
    // so the clip's overall gain does not matter.
    const float top = peakAt(0.09, 0.11);
    EXPECT_LT(peakAt(0.0, 0.02), 0.25f * top); // ramping up
    EXPECT_NEAR(peakAt(0.25, 0.45), 0.5f * top, 0.03f * top); // sustain level
    // Exponential release: a tenth of the way in it has fallen by half
    // (a straight line would still be at 90 %), half-way it is 30 dB down.
    EXPECT_NEAR(peakAt(0.519, 0.521), 0.5f * top * 0.5f, 0.05f * top);
    EXPECT_LT(peakAt(0.6, 0.601), 0.04f * top);
    // The same slope is 60 dB down at the end: 0.5 * 0.001 = 0.0005 of the top, inside the bound.
    EXPECT_LT(std::fabs(samples.back()), 0.001f * top);
}

TEST(SoundSynthesizer, LinearCurveKeepsStraightStages)
{
    const auto samples = SoundSynthesizer::RenderSamples(Recipe(R"({ "parts": [ {
        "wave": "square", "frequency": 100, "duration": 0.5,
        "envelope": { "attack": 0.1, "decay": 0.1, "sustain": 0.5, "release": 0.2, "curve": "linear" } } ] })"));
    const std::span<const float> s(samples);
    // Samples 3969 to 4851 are 0.09 to 0.11 s, around the end of the attack. The release runs from
    // 0.5 to 0.7 s, so 26460 is its middle.
    const float top = SignalProbe::Peak(s.subspan(3969, 882));
    // Half-way through the release a straight fade is at half the sustain.
    EXPECT_NEAR(SignalProbe::Peak(s.subspan(26460, 100)), 0.25f * top, 0.03f * top);
}

TEST(SoundSynthesizer, LowPassTakesTheHissOutOfNoise)
{
    // The seed is the same for each variant, so the counts compare filters and not different
    // noises. `filter` brings its own leading comma, or is empty.
    auto noise = [](const std::string& filter) {
        return SoundSynthesizer::RenderSamples(Recipe(R"({ "parts": [ { "wave": "noise", "duration": 0.5, "seed": 5)" +
                                                      filter + R"(, "envelope": { "attack": 0, "release": 0 } } ] })"));
    };
    const auto white = noise("");
    const auto dull = noise(R"(, "lowPass": 300)");
    const auto thin = noise(R"(, "highPass": 8000)");
    // Crossings stand in for brightness: without highs the signal swings slowly and crosses zero
    // less often, without lows it crosses more. Raw counts compare because the clips are equally
    // long.
    const int whiteCrossings = SignalProbe::RisingZeroCrossings(white);
    EXPECT_LT(SignalProbe::RisingZeroCrossings(dull), whiteCrossings / 4);
    EXPECT_GT(SignalProbe::RisingZeroCrossings(thin), whiteCrossings);
}

TEST(SoundSynthesizer, NoiseIsSeededAndRepeatable)
{
    const std::string a = R"({ "parts": [ { "wave": "noise", "duration": 0.1, "seed": 11 } ] })";
    const std::string b = R"({ "parts": [ { "wave": "noise", "duration": 0.1, "seed": 12 } ] })";
    // Both sides parse and render anew and must match sample for sample, so state carried from one
    // render to the next would show here.
    EXPECT_EQ(SoundSynthesizer::RenderSamples(Recipe(a)), SoundSynthesizer::RenderSamples(Recipe(a)));
    EXPECT_NE(SoundSynthesizer::RenderSamples(Recipe(a)), SoundSynthesizer::RenderSamples(Recipe(b)));
}

TEST(SoundSynthesizer, PartsAreLaidOutInTimeAndMixed)
{
    // A low tone, then a high one starting at 0.3 s; the clip ends with the later part.
    const auto recipe = Recipe(R"({ "parts": [
        { "wave": "sine", "frequency": 200, "duration": 0.2, "envelope": { "attack": 0, "release": 0 } },
        { "wave": "sine", "frequency": 2000, "start": 0.3, "duration": 0.2, "envelope": { "attack": 0, "release": 0.1 } }
    ] })");
    // The later part sets the length: start 0.3 + duration 0.2 + release 0.1 s.
    EXPECT_DOUBLE_EQ(recipe.Duration(), 0.6);
    const auto samples = SoundSynthesizer::RenderSamples(recipe);
    ASSERT_EQ(samples.size(), 26460u);
    const std::span<const float> s(samples);
    // The first tone fills samples 0 to 8820, the second is held from 13230 to 22050. The gap
    // window lies clear of both and must be exactly zero.
    EXPECT_NEAR(SignalProbe::FrequencyByCrossings(s.subspan(0, 8820), 44100), 200.0, 10.0);
    EXPECT_EQ(SignalProbe::Peak(s.subspan(9000, 3900)), 0.0f); // the gap
    EXPECT_NEAR(SignalProbe::FrequencyByCrossings(s.subspan(13230, 8820), 44100), 2000.0, 20.0);
}

TEST(SoundSynthesizer, StereoPanPutsAPartOnOneSide)
{
    const auto samples = SoundSynthesizer::RenderSamples(Recipe(R"({ "channels": 2, "parts": [
        { "wave": "sine", "frequency": 300, "duration": 0.2, "pan": -1 } ] })"));
    const auto left = SignalProbe::Channel(samples, 2, 0);
    const auto right = SignalProbe::Channel(samples, 2, 1);
    EXPECT_GT(SignalProbe::Peak(left), 0.05f);
    EXPECT_LT(SignalProbe::Peak(right), 1e-6f);
}

TEST(SoundSynthesizer, MusicLoopLastsItsStepsAndPlaysItsNotes)
{
    // 120 bpm, 2 steps a beat: a step is 0.25 s. Four steps of A4 then four of A5.
    const auto recipe = Recipe(R"({ "music": { "tempo": 120, "stepsPerBeat": 2, "tracks": [
        { "instrument": { "wave": "sine", "envelope": { "attack": 0, "release": 0 } },
          "notes": ["A4:4", "A5:2", "A5", "A5"] } ] } })");
    // The number after a colon is a length in steps, and a bare note takes one: 4 + 2 + 1 + 1 = 8
    // steps of 0.25 s.
    EXPECT_DOUBLE_EQ(recipe.Duration(), 2.0);
    const auto samples = SoundSynthesizer::RenderSamples(recipe);
    ASSERT_EQ(samples.size(), 88200u);
    const std::span<const float> s(samples);
    EXPECT_NEAR(SignalProbe::FrequencyByCrossings(s.subspan(0, 44100), 44100), 440.0, 3.0);
    EXPECT_NEAR(SignalProbe::FrequencyByCrossings(s.subspan(44100, 44100), 44100), 880.0, 6.0);
}

TEST(SoundSynthesizer, MusicRestIsSilentAndReleaseTailsWrapAroundTheLoop)
{
    // The last note's release runs past the loop's end and must reappear at its start,
    // where the first step is a rest.
    const auto recipe = Recipe(R"({ "music": { "tempo": 60, "stepsPerBeat": 4, "tracks": [
        { "instrument": { "wave": "sine", "envelope": { "attack": 0, "release": 0.2 } },
          "notes": ["-:2", "-", "E4"] } ] } })");
    // A step is 11025 samples and three are rests, so E4 starts at 33075 and is held to the loop's
    // end at 44100. Its release takes 8820 samples more, which are mixed in at the start instead
    // of lengthening the clip, and end before the silent window at 11025.
    const auto samples = SoundSynthesizer::RenderSamples(recipe);
    ASSERT_EQ(samples.size(), 44100u);
    const std::span<const float> s(samples);
    const float note = SignalProbe::Peak(s.subspan(33075)); // the note itself
    EXPECT_GT(SignalProbe::Peak(s.subspan(0, 441)), 0.01f * note); // the wrapped tail
    EXPECT_EQ(SignalProbe::Peak(s.subspan(11025, 11025)), 0.0f); // a rest nothing reaches
    // Across the seam the wave continues: no jump larger than a sample step inside the clip.
    float largestStep = 0.0f;
    // The largest difference between neighbours is the yardstick for the seam: in a loop front()
    // follows back(), and a bigger jump there would click.
    for (std::size_t i = 1; i < samples.size(); ++i) {
        largestStep = std::max(largestStep, std::fabs(samples[i] - samples[i - 1]));
    }
    EXPECT_LE(std::fabs(samples.front() - samples.back()), largestStep * 1.01f);
}

TEST(SoundSynthesizer, TestRecipesAllRenderAtTheirCategoryLoudnessUnderTheirCeiling)
{
    const auto clips = SoundSynthesizer::LoadFolder(TEST_RECIPES);
    // Without this the loop would pass with nothing checked if the folder gave no clips.
    ASSERT_GE(clips.size(), 4u);
    for (const auto& [name, clip] : clips) {
        SCOPED_TRACE(name);
        // Read again because the expected loudness and ceiling depend on the recipe's own category
        // and `peak`. Relies on clips being keyed by file name without extension.
        const auto recipe = SoundRecipe::LoadFile(TEST_RECIPES + "/" + name + ".json");
        ASSERT_GT(clip->Frames(), 0u);
        const std::vector<float> s(clip->Samples().begin(), clip->Samples().end());
        EXPECT_NEAR(Loudness::Integrated(s, clip->Channels(), clip->SampleRate()),
                    SoundRecipe::LoudnessTarget(recipe.category), 0.2);
        EXPECT_LE(clip->Peak(), DbToGain(recipe.peak) * 1.0001);
    }
    EXPECT_EQ(clips.at("coin_stereo")->Channels(), 2);
    EXPECT_DOUBLE_EQ(clips.at("loop_music")->Length(), 2.0);
}

namespace {

// Power spectrum of a Blackman-Harris windowed block (radix-2 FFT).
std::vector<double> PowerSpectrum(std::span<const float> s, std::size_t n)
{
    // Needs at least n samples in `s`, and n a power of two, as the passes below double their
    // length up to n. Bin k stands for k * rate / n Hz. The values are not normalised, so only
    // ratios between them mean something.
    std::vector<std::complex<double>> x(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double a = 2.0 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n - 1);
        // The weight drops to 0.00006 at both ends, so the cut edges do not spread a strong
        // harmonic over distant bins. The price is a peak about four bins wide to each side.
        const double w = 0.35875 - 0.48829 * std::cos(a) + 0.14128 * std::cos(2 * a) - 0.01168 * std::cos(3 * a);
        x[i] = s[i] * w;
    }
    // Puts the input in bit-reversed order, which the in-place passes need. j counts with its bits
    // mirrored: for n = 8 it runs 4, 2, 6, 1, 5, 3, 7 as i runs 1 to 7. Without i < j each pair
    // would be swapped twice, back to where it was.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) {
            j ^= bit;
        }
        j ^= bit;
        if (i < j) {
            std::swap(x[i], x[j]);
        }
    }
    // Each pass joins neighbouring transforms of len / 2 points into one of len, until a single
    // one covers the block.
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> step = std::polar(1.0, -2.0 * std::numbers::pi / static_cast<double>(len));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> w = 1.0;
            for (std::size_t k = 0; k < len / 2; ++k, w *= step) {
                const auto u = x[i + k];
                const auto v = x[i + k + len / 2] * w;
                x[i + k] = u + v;
                x[i + k + len / 2] = u - v;
            }
        }
    }
    std::vector<double> power(n / 2);
    for (std::size_t k = 0; k < n / 2; ++k) {
        power[k] = std::norm(x[k]);
    }
    return power;
}

// Energy away from the harmonics of `f` (what folded back from above
// Nyquist), over all the energy, in dB.
double AliasDb(std::span<const float> s, int sampleRate, double f)
{
    // `s` has to hold at least N samples. At 44100 Hz a bin is 2.69 Hz, so six bins allow each
    // harmonic about 16 Hz to either side.
    constexpr std::size_t N = 16384;
    const auto power = PowerSpectrum(s.subspan(0, N), N);
    const double binHz = static_cast<double>(sampleRate) / N;
    double alias = 0.0;
    double total = 0.0;
    for (std::size_t k = 2; k < power.size(); ++k) {
        const double hz = static_cast<double>(k) * binHz;
        // Bins below f / 2 would round to harmonic 0, so the max measures them against the
        // fundamental. For a saw at 4186.01 Hz, harmonic 6 at 25116.06 Hz folds to 18983.94, some
        // 1946 Hz from harmonic 5, and counts as alias.
        const double nearest = std::max(1.0, std::round(hz / f)) * f;
        total += power[k];
        if (std::abs(hz - nearest) > 6.0 * binHz) {
            alias += power[k];
        }
    }
    return 10.0 * std::log10(alias / total);
}

} // namespace

// The same waves drawn naively, sample by sample, as the reference to beat.
std::vector<float> NaiveWave(const std::string& wave, double duty, double f, std::size_t n)
{
    // `phase` is the position in the cycle, kept from 0 up to 1. `duty` matters to the square
    // alone. A name other than square or saw gives the triangle, which is -1 at phase 0 and 1 at
    // phase 0.5.
    std::vector<float> out(n);
    double phase = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        double x = 0.0;
        if (wave == "square") {
            x = phase < duty ? 1.0 : -1.0;
        } else if (wave == "saw") {
            x = 2.0 * phase - 1.0;
        } else {
            x = 1.0 - 4.0 * std::abs(phase - 0.5);
        }
        out[i] = static_cast<float>(x);
        phase += f / 44100.0;
        phase -= std::floor(phase);
    }
    return out;
}

// Steady notes through the music path, which adds no correction after the
// oscillator: what is measured here is the oscillator itself.
TEST(SoundSynthesizer, OscillatorsAreBandLimitedAndCarryNoOffset)
{
    struct Case {
        const char* wave;
        double duty;
        const char* note;
        double frequency;
    };
    // The frequencies are the notes' equal-tempered pitches, which AliasDb needs to place the
    // harmonics. Duty 0.2 is included because a plain pulse between -1 and 1 would then average
    // 0.2 - 0.8 = -0.6.
    const Case cases[] = {
        {"square", 0.5, "E6", 1318.51},   {"square", 0.5, "C8", 4186.01},   {"square", 0.2, "E6", 1318.51},
        {"square", 0.2, "C8", 4186.01},   {"saw", 0.5, "E6", 1318.51},      {"saw", 0.5, "C8", 4186.01},
        {"triangle", 0.5, "E6", 1318.51}, {"triangle", 0.5, "C8", 4186.01},
    };
    for (const Case& c : cases) {
        const std::string label = std::string(c.wave) + " " + std::to_string(c.duty) + " " + c.note;
        SCOPED_TRACE(label);
        const auto samples = SoundSynthesizer::RenderSamples(Recipe(
            std::string(R"({ "music": { "tempo": 60, "stepsPerBeat": 2, "tracks": [ { "instrument": { "wave": ")") +
            c.wave + R"(", "duty": )" + std::to_string(c.duty) +
            R"(, "envelope": { "attack": 0, "release": 0 } }, "notes": [")" + c.note + R"(:2"] } ] } })"));
        ASSERT_EQ(samples.size(), 44100u);
        const double alias = AliasDb(samples, 44100, c.frequency);
        const double naive = AliasDb(NaiveWave(c.wave, c.duty, c.frequency, 44100), 44100, c.frequency);
        std::printf("%s: folded-back energy %.1f dB, naive %.1f dB\n", label.c_str(), alias, naive);
        EXPECT_LT(alias, naive - 6.0);
        EXPECT_LT(alias, -24.0);
        EXPECT_LT(Loudness::DcOffset(samples, 1), 0.002);
    }
}

TEST(SoundSynthesizer, ResonanceRingsAtTheCutoffAndTheSteepSlopeCutsHarder)
{
    auto noise = [](const std::string& filter) {
        return SoundSynthesizer::RenderSamples(Recipe(R"({ "parts": [ { "wave": "noise", "seed": 5, "duration": 1)" +
                                                      filter + R"(, "envelope": { "attack": 0, "release": 0 } } ] })"));
    };
    // Sums the power in low <= hz < high, over the first 16384 samples only, so `s` must hold that
    // many. Adjoining bands never share a bin.
    auto band = [](const std::vector<float>& s, double low, double high) {
        const auto power = PowerSpectrum(s, 16384);
        double sum = 0.0;
        for (std::size_t k = 0; k < power.size(); ++k) {
            const double hz = static_cast<double>(k) * 44100.0 / 16384.0;
            sum += hz >= low && hz < high ? power[k] : 0.0;
        }
        return sum;
    };
    // Per octave well above a 500 Hz cutoff: 12 dB for one stage, 24 for two.
    for (const auto& [slope, expected] : {std::pair{12, 12.0}, std::pair{24, 24.0}}) {
        // The bands are centred on 2000 and 4000 Hz, two and three octaves above the cutoff, where
        // the response has settled into its slope. Summing many bins evens out the noise.
        const auto s = noise(R"(, "lowPass": 500, "slope": )" + std::to_string(slope));
        const double fall = 10.0 * std::log10(band(s, 1900, 2100) / band(s, 3800, 4200));
        EXPECT_NEAR(fall, expected, 3.0) << slope;
    }
    // Q 8 lifts the band at the cutoff well above a flat filter's.
    const auto flat = noise(R"(, "lowPass": 2000)");
    const auto ringing = noise(R"(, "lowPass": 2000, "resonance": 8)");
    // A share of the total, not plain band energy, so the level each clip was rendered at drops
    // out.
    const double flatShare = band(flat, 1900, 2100) / band(flat, 0, 22050);
    const double ringShare = band(ringing, 1900, 2100) / band(ringing, 0, 22050);
    EXPECT_GT(ringShare, 5.0 * flatShare);
}
