/*
 * Renders recipes to samples and checks the result by measuring it: length, frequency, peak, and
 * silence where there should be none of the sound. Most recipes are written inline and go through
 * Recipe and RenderSamples, while those on disk go through LoadClip or LoadFolder. Sample
 * positions follow from time multiplied by 44100, the rate these renders come out at. Many recipes
 * set attack and release to 0 so that the envelope does not disturb the measurement.
 */
#include "SignalProbe.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/audio/SoundSynthesizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using Engine::Audio::SoundRecipe;
using Engine::Audio::SoundSynthesizer;

namespace {

const std::string TEST_RECIPES = std::string(FERNHOLLOW_CONTENT_DIR) + "/audio/test";

// The last two arguments stand in for a file path and a recipe name. A mistake in the JSON throws
// and fails the test.
SoundRecipe Recipe(const std::string& json) { return SoundRecipe::Parse(json, "inline.json", "inline"); }

// The flat envelope holds the tone at one level and adds no release, so the clip is exactly as
// long as the duration. std::to_string writes plain decimals such as 220.000000, which JSON
// accepts.
std::string SteadyTone(const std::string& wave, double frequency, double seconds)
{
    return R"({ "parts": [ { "wave": ")" + wave + R"(", "frequency": )" + std::to_string(frequency) +
           R"(, "duration": )" + std::to_string(seconds) +
           R"(, "envelope": { "attack": 0, "decay": 0, "sustain": 1, "release": 0 } } ] })";
}

// Amplitude decibels: -3 dB gives 10^(-0.15), about 0.708, and 0 dB gives 1.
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
    EXPECT_NEAR(clip->Peak(), DbToGain(-3.0), 1e-4);
}

TEST(SoundSynthesizer, EveryPitchedWaveformSoundsAtItsFrequency)
{
    struct Case {
        const char* wave;
        double frequency;
    };
    // Noise is left out, as it has no pitch to measure. Over one second a single crossing is worth
    // 1 Hz, and the tolerance for 220 Hz is 3.2 Hz.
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
            "wave": "sine", "frequency": 200, "sweepTo": 1600, "sweepCurve": ")") + curve + R"(",
            "duration": 1.0, "envelope": { "attack": 0, "release": 0 } } ] })"));
        const std::span<const float> all(samples);
        // 2205 samples are 0.05 s, so one crossing is worth 20 Hz. The window is short because the
        // pitch keeps moving inside it, yet the result is still coarse.
        const double early = SignalProbe::FrequencyByCrossings(all.subspan(0, 2205), 44100);
        const double late = SignalProbe::FrequencyByCrossings(all.subspan(samples.size() - 2205), 44100);
        EXPECT_NEAR(early, 200.0, 120.0);
        // The exponential curve averages about 1519 Hz over the last 0.05 s, already some 80 Hz
        // below its end, so the tolerance has to be wide.
        EXPECT_NEAR(late, 1600.0, 150.0);
    }
    // Halfway through, the curves differ: linear is at the mean, exponential at the geometric mean.
    auto middle = [](const char* curve) {
        const auto samples = SoundSynthesizer::RenderSamples(Recipe(std::string(R"({ "parts": [ {
            "wave": "sine", "frequency": 200, "sweepTo": 1600, "sweepCurve": ")") + curve + R"(",
            "duration": 1.0, "envelope": { "attack": 0, "release": 0 } } ] })"));
        // A window of 0.1 s centred on sample 22050, the middle of the clip. One crossing is worth
        // 10 Hz here.
        return SignalProbe::FrequencyByCrossings(std::span<const float>(samples).subspan(22050 - 2205, 4410), 44100);
    };
    // The mean is (200 + 1600) / 2 = 900 and the geometric mean is sqrt(200 * 1600), about 566.
    EXPECT_NEAR(middle("linear"), 900.0, 60.0);
    EXPECT_NEAR(middle("exponential"), 566.0, 60.0);
}

TEST(SoundSynthesizer, EnvelopeShapesAttackSustainAndRelease)
{
    const auto samples = SoundSynthesizer::RenderSamples(Recipe(R"({ "peak": 0, "parts": [ {
        "wave": "square", "frequency": 100, "duration": 0.5,
        "envelope": { "attack": 0.1, "decay": 0.1, "sustain": 0.5, "release": 0.2 } } ] })"));
    // The release is added after the duration: (0.5 + 0.2) * 44100 = 30870.
    ASSERT_EQ(samples.size(), 30870u);
    const std::span<const float> s(samples);
    auto peakAt = [&](double from, double to) {
        // A square wave stays near its full height through the cycle, so the peak of a short
        // window reads the envelope's level directly.
        return SignalProbe::Peak(s.subspan(static_cast<std::size_t>(from * 44100),
                                           static_cast<std::size_t>((to - from) * 44100)));
    };
    // At 0.02 s a straight attack of 0.1 s has reached 0.2.
    EXPECT_LT(peakAt(0.0, 0.02), 0.25f);            // ramping up
    EXPECT_NEAR(peakAt(0.09, 0.11), 1.0f, 0.02f);   // top of the attack, normalised to 0 dBFS
    // The window opens after attack and decay, which end at 0.2 s, and closes before the release
    // starts at 0.5 s.
    EXPECT_NEAR(peakAt(0.25, 0.45), 0.5f, 0.03f);   // sustain level
    // A straight fade from 0.5 over 0.2 s would stand at 0.125 by 0.65 s.
    EXPECT_LT(peakAt(0.65, 0.7), 0.15f);            // fading out
    EXPECT_LT(std::fabs(samples.back()), 0.01f);
}

TEST(SoundSynthesizer, LowPassTakesTheHissOutOfNoise)
{
    auto noise = [](const std::string& filter) {
        // The filter text is spliced in after the seed and so has to bring its own leading comma.
        // The seed is the same for all three clips, which leaves the filter as their only
        // difference.
        return SoundSynthesizer::RenderSamples(Recipe(R"({ "parts": [ { "wave": "noise", "duration": 0.5, "seed": 5)" +
                                                      filter + R"(, "envelope": { "attack": 0, "release": 0 } } ] })"));
    };
    const auto white = noise("");
    const auto dull = noise(R"(, "lowPass": 300)");
    const auto thin = noise(R"(, "highPass": 8000)");
    const int whiteCrossings = SignalProbe::RisingZeroCrossings(white);
    // Crossings serve as a measure of brightness: taking out high frequencies leaves a slower wave
    // with fewer of them, and taking out low ones leaves more.
    EXPECT_LT(SignalProbe::RisingZeroCrossings(dull), whiteCrossings / 4);
    EXPECT_GT(SignalProbe::RisingZeroCrossings(thin), whiteCrossings);
}

TEST(SoundSynthesizer, NoiseIsSeededAndRepeatable)
{
    const std::string a = R"({ "parts": [ { "wave": "noise", "duration": 0.1, "seed": 11 } ] })";
    const std::string b = R"({ "parts": [ { "wave": "noise", "duration": 0.1, "seed": 12 } ] })";
    // Compares whole sample vectors, so two renders of one recipe must match exactly.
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
    // The later part sets the length: 0.3 start + 0.2 duration + 0.1 release.
    EXPECT_DOUBLE_EQ(recipe.Duration(), 0.6);
    const auto samples = SoundSynthesizer::RenderSamples(recipe);
    ASSERT_EQ(samples.size(), 26460u);
    const std::span<const float> s(samples);
    EXPECT_NEAR(SignalProbe::FrequencyByCrossings(s.subspan(0, 8820), 44100), 200.0, 10.0);
    // The gap runs from sample 8820 to 13230, and this window lies inside it. Nothing may leak in,
    // so the comparison is exact.
    EXPECT_EQ(SignalProbe::Peak(s.subspan(9000, 3900)), 0.0f); // the gap
    // Starts at 0.3 s and covers the second part's 0.2 s, stopping before its release.
    EXPECT_NEAR(SignalProbe::FrequencyByCrossings(s.subspan(13230, 8820), 44100), 2000.0, 20.0);
}

TEST(SoundSynthesizer, StereoPanPutsAPartOnOneSide)
{
    const auto samples = SoundSynthesizer::RenderSamples(Recipe(R"({ "channels": 2, "parts": [
        { "wave": "sine", "frequency": 300, "duration": 0.2, "pan": -1 } ] })"));
    const auto left = SignalProbe::Channel(samples, 2, 0);
    const auto right = SignalProbe::Channel(samples, 2, 1);
    // The recipe gives no peak, so this is the default of -3 dBFS.
    EXPECT_NEAR(SignalProbe::Peak(left), DbToGain(-3.0), 1e-4);
    // A pan of -1 must leave the right side practically silent, a stricter demand than the lean to
    // one side tested for a playing source.
    EXPECT_LT(SignalProbe::Peak(right), 1e-6f);
}

TEST(SoundSynthesizer, MusicLoopLastsItsStepsAndPlaysItsNotes)
{
    // 120 bpm, 2 steps a beat: a step is 0.25 s. Four steps of A4 then four of A5.
    const auto recipe = Recipe(R"({ "music": { "tempo": 120, "stepsPerBeat": 2, "tracks": [
        { "instrument": { "wave": "sine", "envelope": { "attack": 0, "release": 0 } },
          "notes": ["A4:4", "A5:2", "A5", "A5"] } ] } })");
    // A note without a number lasts one step, so the steps are 4 + 2 + 1 + 1 = 8, at 0.25 s each.
    EXPECT_DOUBLE_EQ(recipe.Duration(), 2.0);
    const auto samples = SoundSynthesizer::RenderSamples(recipe);
    ASSERT_EQ(samples.size(), 88200u);
    const std::span<const float> s(samples);
    EXPECT_NEAR(SignalProbe::FrequencyByCrossings(s.subspan(0, 44100), 44100), 440.0, 3.0);
    // The second half is three separate A5 notes. Over one second a crossing is worth 1 Hz, so
    // their joins may cost a few without failing.
    EXPECT_NEAR(SignalProbe::FrequencyByCrossings(s.subspan(44100, 44100), 44100), 880.0, 6.0);
}

TEST(SoundSynthesizer, MusicRestIsSilentAndReleaseTailsWrapAroundTheLoop)
{
    // The last note's release runs past the loop's end and must reappear at its start,
    // where the first step is a rest.
    const auto recipe = Recipe(R"({ "music": { "tempo": 60, "stepsPerBeat": 4, "tracks": [
        { "instrument": { "wave": "sine", "envelope": { "attack": 0, "release": 0.2 } },
          "notes": ["-:2", "-", "E4"] } ] } })");
    const auto samples = SoundSynthesizer::RenderSamples(recipe);
    // A step is 60 / 60 / 4 = 0.25 s and there are 2 + 1 + 1 of them, so the clip is one second
    // long. Unlike with parts, the release does not make it longer.
    ASSERT_EQ(samples.size(), 44100u);
    const std::span<const float> s(samples);
    // E4 ends at the loop's end and its release of 0.2 s fills the first 8820 samples. The window
    // looks at the first 0.05 s, where the tail is still strong.
    EXPECT_GT(SignalProbe::Peak(s.subspan(0, 2205)), 0.1f);      // the wrapped tail
    // The second step, from 0.25 to 0.5 s, begins after the tail has ended and closes before the
    // note starts at 0.75 s.
    EXPECT_EQ(SignalProbe::Peak(s.subspan(11025, 11025)), 0.0f); // a rest nothing reaches
    EXPECT_GT(SignalProbe::Peak(s.subspan(33075)), 0.5f);         // the note itself
    // Across the seam the wave continues: no jump larger than a sample step inside the clip.
    float largestStep = 0.0f;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        // Finds how far the wave moves between neighbours inside the clip. E4 is about 330 Hz, so
        // at a peak of 0.708 a sine moves only about 0.033 per sample, and a tail cut off at the
        // seam would stand out.
        largestStep = std::max(largestStep, std::fabs(samples[i] - samples[i - 1]));
    }
    EXPECT_LE(std::fabs(samples.front() - samples.back()), largestStep * 1.01f);
}

TEST(SoundSynthesizer, TestRecipesAllRenderAtTheirPeak)
{
    const auto clips = SoundSynthesizer::LoadFolder(TEST_RECIPES);
    // Keeps an empty or wrong folder from passing, since the loop below would then check nothing.
    ASSERT_GE(clips.size(), 4u);
    for (const auto& [name, clip] : clips) {
        SCOPED_TRACE(name);
        EXPECT_GT(clip->Frames(), 0u);
        // Applies to each recipe in the folder, so adding one with a different peak makes this
        // fail.
        EXPECT_NEAR(clip->Peak(), DbToGain(-3.0), 1e-4);
    }
    // at() throws if the name is missing, so these two recipes have to stay in the folder under
    // these names.
    EXPECT_EQ(clips.at("coin_stereo")->Channels(), 2);
    EXPECT_DOUBLE_EQ(clips.at("loop_music")->Length(), 2.0);
}
