/*
 * Plays clips through the loopback backend and measures the samples that Render returns, so
 * playback is tested without listening to it. Output time advances by the frames a test asks for,
 * which lets durations be counted in blocks instead of waited for. The usual path is Tone to
 * SetClip to Play to Render, with SignalProbe turning the output into a peak, a level or a
 * frequency. Tests that change a gain, pause or stop render a little first and discard it, because
 * the mixer fades rather than cuts.
 */
#include "SignalProbe.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundSynthesizer.h"

#include <gtest/gtest.h>

#include <iomanip>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using namespace Engine::Audio;

namespace {

constexpr int RATE = 48000;
// Also the resolution of the two timing helpers below, so a tolerance of 0.02 s allows two blocks
// of error.
constexpr int BLOCK = 480; // 10 ms

// A mono sine at half of full scale. The frame count is truncated, so a test that predicts it has
// to use the same seconds * rate product.
std::shared_ptr<AudioClip> Tone(double seconds, double hz = 440.0, int rate = RATE)
{
    const auto frames = static_cast<std::size_t>(seconds * rate);
    std::vector<float> s(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        s[i] = 0.5f * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / rate));
    }
    return AudioClip::FromFloat("tone", 1, rate, std::move(s));
}

class LoopbackPlayback : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so a master gain or a leftover source cannot
    // carry over into the next one.
    std::shared_ptr<AudioSystem> audio = AudioSystem::Open(AudioBackend::Loopback, RATE, 2);

    // Renders until the source stops (or the limit); returns seconds rendered while it played.
    double SecondsUntilStopped(const AudioSource& source, double limit = 5.0)
    {
        int blocks = 0;
        // The limit ends the loop for a source that never stops: 5 s is 500 blocks, and the 5.0
        // returned then fails the caller's check.
        while (source.IsPlaying() && blocks * BLOCK < limit * RATE) {
            audio->Render(BLOCK);
            ++blocks;
        }
        return static_cast<double>(blocks * BLOCK) / RATE;
    }

    // Seconds of output until the last block that carried sound.
    double AudibleSeconds(double total)
    {
        // Starting at -1 makes total silence come out as 0 s. With block 24 the last loud one, the
        // result is 25 * 480 / 48000 = 0.25 s.
        int lastLoud = -1;
        // The whole span is rendered, without stopping at the first quiet block, so sound that
        // came back after a gap would still be counted.
        const int blocks = static_cast<int>(total * RATE / BLOCK);
        for (int b = 0; b < blocks; ++b) {
            if (SignalProbe::Peak(audio->Render(BLOCK)) > 1e-3f) {
                lastLoud = b;
            }
        }
        return static_cast<double>((lastLoud + 1) * BLOCK) / RATE;
    }
};

} // namespace

TEST_F(LoopbackPlayback, RendersTheClipAtItsFrequency)
{
    ASSERT_EQ(audio->Backend(), AudioBackend::Loopback);
    auto source = audio->CreateSource();
    source->SetClip(Tone(1.0, 440.0));
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    const auto out = audio->Render(RATE / 2);
    const auto left = SignalProbe::Channel(out, 2, 0);
    // Half a second holds about 220 rising crossings, and one more or less shifts the result by 2
    // Hz, so 4 Hz allows for two miscounts at the edges.
    EXPECT_NEAR(SignalProbe::FrequencyByCrossings(left, RATE), 440.0, 4.0);
    EXPECT_NEAR(source->Time(), 0.5, 0.02);
}

TEST_F(LoopbackPlayback, PitchTwoPlaysTheClipInHalfTheTime)
{
    const auto clip = Tone(1.0);
    struct Case {
        float pitch;
        double seconds;
    };
    for (const Case c : {Case{1.0f, 1.0}, Case{2.0f, 0.5}, Case{0.5f, 2.0}}) {
        SCOPED_TRACE(c.pitch);
        auto source = audio->CreateSource();
        source->SetClip(clip);
        source->SetPitch(c.pitch);
        source->Play();
        EXPECT_NEAR(SecondsUntilStopped(*source), c.seconds, 0.02);
    }
    // What is heard ends there too, an octave up.
    auto source = audio->CreateSource();
    source->SetClip(clip);
    source->SetPitch(2.0f);
    source->Play();
    const auto first = audio->Render(RATE / 4);
    EXPECT_NEAR(SignalProbe::FrequencyByCrossings(SignalProbe::Channel(first, 2, 0), RATE), 880.0, 8.0);
    // A quarter second was already rendered for the frequency check, so it is added back: 0.25 +
    // 0.25 gives the expected 0.5 s.
    EXPECT_NEAR(AudibleSeconds(1.0) + 0.25, 0.5, 0.02);
}

TEST_F(LoopbackPlayback, VolumeZeroAndMasterGainZeroRenderSilence)
{
    const auto clip = Tone(0.5);
    auto source = audio->CreateSource();
    source->SetClip(clip);
    source->SetVolume(0.0f);
    source->Play();
    EXPECT_EQ(SignalProbe::Peak(audio->Render(RATE / 4)), 0.0f);
    EXPECT_TRUE(source->IsPlaying()); // silent, not stopped

    source->SetVolume(1.0f);
    EXPECT_GT(SignalProbe::Peak(audio->Render(BLOCK * 4)), 0.1f);

    audio->Listener().SetMasterGain(0.0f);
    // 48000 / 20 is 2400 frames, enough to get past the longest ramp before exact silence is
    // demanded.
    audio->Render(RATE / 20); // the mixer ramps a gain change over up to 2048 frames
    EXPECT_EQ(SignalProbe::Peak(audio->Render(BLOCK * 4)), 0.0f);
}

TEST_F(LoopbackPlayback, VolumeScalesTheOutput)
{
    const auto clip = Tone(1.0);
    auto source = audio->CreateSource();
    source->SetClip(clip);
    source->Play();
    audio->Render(BLOCK);
    // Ten blocks are 4800 frames, or 44 whole cycles of 440 Hz. Both windows therefore cover full
    // cycles, and their ratio reflects the volume and not the phase.
    const double full = SignalProbe::Rms(audio->Render(BLOCK * 10));
    source->SetVolume(0.25f);
    // Discarded so that the change from the old volume does not weigh on the second measurement.
    audio->Render(BLOCK);
    const double quarter = SignalProbe::Rms(audio->Render(BLOCK * 10));
    EXPECT_NEAR(quarter / full, 0.25, 0.01);
}

TEST_F(LoopbackPlayback, LoopingSourceKeepsPlayingUntilTheLoopIsTurnedOff)
{
    auto source = audio->CreateSource();
    source->SetClip(Tone(0.1));
    source->SetLoop(true);
    source->Play();
    audio->Render(RATE); // ten laps
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_GT(SignalProbe::Peak(audio->Render(BLOCK)), 0.1f);
    // Time is the position within the current lap; it does not add up across laps.
    EXPECT_LT(source->Time(), 0.1);

    source->SetLoop(false);
    // Turning the loop off lets the current lap finish: at most 0.1 s remains, plus one 10 ms
    // block for rounding.
    EXPECT_LE(SecondsUntilStopped(*source), 0.11);
    EXPECT_FALSE(source->IsPlaying());
    audio->Render(BLOCK); // the mixer's last millisecond of fade
    EXPECT_EQ(SignalProbe::Peak(audio->Render(BLOCK)), 0.0f);
}

TEST_F(LoopbackPlayback, StopPauseAndUnPause)
{
    auto source = audio->CreateSource();
    source->SetClip(Tone(1.0));
    source->Play();
    audio->Render(RATE / 4);

    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsPaused());
    const double pausedAt = source->Time();
    audio->Render(BLOCK); // fade-out
    EXPECT_EQ(SignalProbe::Peak(audio->Render(RATE / 4)), 0.0f);
    // The position must not move although more than a quarter second of output was rendered during
    // the pause.
    EXPECT_DOUBLE_EQ(source->Time(), pausedAt);

    source->UnPause();
    EXPECT_TRUE(source->IsPlaying());
    audio->Render(RATE / 4);
    EXPECT_NEAR(source->Time(), pausedAt + 0.25, 0.02);

    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FALSE(source->IsPaused());
    audio->Render(BLOCK); // fade-out
    EXPECT_EQ(SignalProbe::Peak(audio->Render(BLOCK)), 0.0f);

    // Play starts over; SetTime while stopped picks the starting point.
    source->SetTime(0.75);
    source->Play();
    // Starting at 0.75 s in a one-second clip leaves 0.25 s to play.
    EXPECT_NEAR(SecondsUntilStopped(*source), 0.25, 0.02);
}

TEST_F(LoopbackPlayback, PlayWithoutAClipDoesNothing)
{
    auto source = audio->CreateSource();
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(SignalProbe::Peak(audio->Render(BLOCK)), 0.0f);
}

TEST_F(LoopbackPlayback, AHundredHitsAtOnceDoNotClip)
{
    const auto hit = SoundSynthesizer::LoadClip(std::string(FERNHOLLOW_CONTENT_DIR) + "/audio/test/hit.json");
    // Owns the sources until after Render; letting them go inside the loop would destroy them
    // before they were heard together.
    std::vector<std::unique_ptr<AudioSource>> sources;
    for (int i = 0; i < 100; ++i) {
        sources.push_back(audio->CreateSource());
        sources.back()->SetClip(hit);
        sources.back()->Play();
    }
    // The extra block covers the frame fraction lost in the cast, so the peak is taken over the
    // whole hit.
    const auto out = audio->Render(static_cast<int>(hit->Length() * RATE) + BLOCK);
    const float peak = SignalProbe::Peak(out);
    // Guards the upper bound below, which silence would also satisfy.
    EXPECT_GT(peak, 0.5f);
    // The device's limiter may land one float step over full scale (1.00000012
    // for loudness-levelled hits), which still converts to full scale, not past it.
    EXPECT_LE(peak, 1.0f + 2e-7f) << std::setprecision(9) << peak;
}

TEST_F(LoopbackPlayback, StereoClipsKeepTheirChannels)
{
    // Interleaved stereo: 24000 floats are 12000 frames, a quarter second. The loop steps by two,
    // so the right channel keeps its zeros.
    std::vector<float> leftOnly(2 * RATE / 4, 0.0f);
    for (std::size_t i = 0; i < leftOnly.size(); i += 2) {
        // i / 2 is the frame index. Using i itself would double the pitch, as each frame takes two
        // floats.
        leftOnly[i] =
            0.5f * static_cast<float>(std::sin(2.0 * std::numbers::pi * 300.0 * static_cast<double>(i / 2) / RATE));
    }
    auto source = audio->CreateSource();
    source->SetClip(AudioClip::FromFloat("left", 2, RATE, std::move(leftOnly)));
    source->Play();
    const auto out = audio->Render(RATE / 5);
    EXPECT_GT(SignalProbe::Peak(SignalProbe::Channel(out, 2, 0)), 0.2f);
    EXPECT_LT(SignalProbe::Peak(SignalProbe::Channel(out, 2, 1)), 1e-4f);
}

TEST_F(LoopbackPlayback, PanMovesAMonoClipToOneSide)
{
    auto source = audio->CreateSource();
    source->SetClip(Tone(0.5));
    source->SetPan(-1.0f);
    source->Play();
    const auto out = audio->Render(RATE / 5);
    const double left = SignalProbe::Rms(SignalProbe::Channel(out, 2, 0));
    const double right = SignalProbe::Rms(SignalProbe::Channel(out, 2, 1));
    EXPECT_GT(left, right * 4.0);
}

TEST_F(LoopbackPlayback, ClipsAndSourcesMayOutliveEachOtherAndTheSystem)
{
    auto clip = Tone(0.2);
    auto source = audio->CreateSource();
    source->SetClip(clip);
    source->Play();
    audio.reset(); // the source keeps the device alive
    EXPECT_TRUE(source->IsPlaying());
    // With the system handle already gone, this drops the source too, so the clip is now read
    // after both.
    source.reset();
    EXPECT_EQ(clip->Frames(), static_cast<std::size_t>(0.2 * RATE));

    // A second device gets its own copy of the clip.
    auto other = AudioSystem::Open(AudioBackend::Loopback, RATE, 2);
    auto again = other->CreateSource();
    again->SetClip(clip);
    again->Play();
    EXPECT_GT(SignalProbe::Peak(other->Render(BLOCK * 4)), 0.1f);
}

TEST(AudioClip, Pcm16IsScaledToUnitRange)
{
    // Two channels make these four values two frames. Dividing by 32768 gives 16384 as 0.5 and
    // -32768 as exactly -1.
    const std::int16_t pcm[] = {0, 16384, -32768, 32767};
    const auto clip = AudioClip::FromPcm16("pcm", 2, 22050, pcm);
    EXPECT_EQ(clip->Frames(), 2u);
    EXPECT_DOUBLE_EQ(clip->Length(), 2.0 / 22050.0);
    EXPECT_FLOAT_EQ(clip->Samples()[1], 0.5f);
    EXPECT_FLOAT_EQ(clip->Samples()[2], -1.0f);
    // Three samples cannot fill whole stereo frames, so the clip is refused.
    EXPECT_THROW(AudioClip::FromFloat("odd", 2, 22050, {0.0f, 0.1f, 0.2f}), std::invalid_argument);
    EXPECT_THROW(AudioClip::FromFloat("surround", 6, 22050, {}), std::invalid_argument);
}
