/*
 * Checks that sources keep correct playback state when nothing is rendered. Under the silent
 * backend a source's position follows Clock, so the tests step time with Advance and then read
 * IsPlaying and Time. Clock is shared by the whole process and is therefore reset around each
 * fixture test. The last two tests cover opening the real device, which may be absent, and
 * replacing the main system.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/time/Clock.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Engine::Audio;
using Engine::Time::Clock;

namespace {

// 1000 frames at 1000 Hz last exactly one second, so positions in the clip can be read directly as
// fractions of it.
std::shared_ptr<AudioClip> OneSecond() { return AudioClip::FromFloat("one", 1, 1000, std::vector<float>(1000, 0.1f)); }

// Real time moves on in frames of 50 ms, as the frame loop would move it.
void Advance(double seconds)
{
    // Adding 0.5 rounds to the nearest frame count. 0.7 / 0.05 comes out just below 14 in double,
    // and the cast alone would drop a frame.
    for (int i = 0; i < static_cast<int>(seconds / 0.05 + 0.5); ++i) {
        Clock::BeginFrame(0.05f);
    }
}

class SilentAudio : public ::testing::Test {
protected:
    // Runs after the audio member has been opened. Resetting on both sides keeps a changed time
    // scale from leaking into or out of a test.
    void SetUp() override { Clock::Reset(); }
    void TearDown() override { Clock::Reset(); }
    std::shared_ptr<AudioSystem> audio = AudioSystem::Open(AudioBackend::Silent);
};

} // namespace

TEST_F(SilentAudio, IsPlayingFollowsTheClockAndPitch)
{
    ASSERT_TRUE(audio->IsSilent());
    struct Case {
        float pitch;
        double stillPlayingAt;
        double stoppedAt;
    };
    // The two times bracket the end of the clip: at pitch 2 it falls at 0.5 s, between 0.4 and
    // 0.55.
    for (const Case c : {Case{1.0f, 0.9, 1.1}, Case{2.0f, 0.4, 0.55}, Case{0.5f, 1.9, 2.1}}) {
        SCOPED_TRACE(c.pitch);
        Clock::Reset();
        auto source = audio->CreateSource();
        source->SetClip(OneSecond());
        source->SetPitch(c.pitch);
        source->Play();
        Advance(c.stillPlayingAt);
        EXPECT_TRUE(source->IsPlaying());
        // Time counts seconds of the clip, not of the clock: 0.4 s at pitch 2 is position 0.8.
        EXPECT_NEAR(source->Time(), c.stillPlayingAt * c.pitch, 1e-3);
        Advance(c.stoppedAt - c.stillPlayingAt);
        EXPECT_FALSE(source->IsPlaying());
    }
}

TEST_F(SilentAudio, TimeScaleDoesNotSlowSounds)
{
    // A scale of 0 freezes scaled game time, so the source can only reach its end by following
    // unscaled time.
    Clock::SetTimeScale(0.0f);
    auto source = audio->CreateSource();
    source->SetClip(OneSecond());
    source->Play();
    Advance(1.1);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(SilentAudio, LoopPauseAndStopKeepTheirMeaning)
{
    auto source = audio->CreateSource();
    source->SetClip(OneSecond());
    source->SetLoop(true);
    source->Play();
    Advance(3.25);
    EXPECT_TRUE(source->IsPlaying());
    // 3.25 s is three full laps and a quarter of the fourth.
    EXPECT_NEAR(source->Time(), 0.25, 1e-3);

    source->Pause();
    Advance(2.0);
    EXPECT_TRUE(source->IsPaused());
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.25, 1e-3);

    source->UnPause();
    source->SetLoop(false);
    // From 0.25 this reaches 0.95, just short of the end. The next 0.1 s goes past it, and with
    // the loop off the source stops.
    Advance(0.7);
    EXPECT_TRUE(source->IsPlaying());
    Advance(0.1);
    EXPECT_FALSE(source->IsPlaying());

    source->Play();
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    // Nothing renders, and nothing breaks.
    EXPECT_FALSE(audio->Render(std::span<float>()));
    // Ten frames of two channels are 20 zeros.
    EXPECT_EQ(audio->Render(10), std::vector<float>(20, 0.0f));
    audio->Listener().SetMasterGain(0.3f);
    EXPECT_FLOAT_EQ(audio->Listener().MasterGain(), 0.3f);
}

TEST_F(SilentAudio, PitchChangeMidPlayAppliesFromThen)
{
    auto source = audio->CreateSource();
    source->SetClip(OneSecond());
    source->Play();
    Advance(0.5);
    source->SetPitch(2.0f);
    Advance(0.2);
    EXPECT_TRUE(source->IsPlaying());
    // 0.5 s at pitch 1 and 0.2 s at pitch 2 make 0.9. Applying the new pitch to the whole 0.7 s
    // would give 1.4, and the source would already have ended.
    EXPECT_NEAR(source->Time(), 0.9, 1e-3);
    Advance(0.1);
    EXPECT_FALSE(source->IsPlaying());
}

TEST(AudioDevice, DefaultDeviceOrAtMostOneWarningAndSilence)
{
    // The capture has to exist before the first Open, or a warning from it would be missed.
    Engine::Core::LogCapture log;
    auto first = AudioSystem::Open(AudioBackend::Device);
    auto second = AudioSystem::Open(AudioBackend::Device);
    int warnings = 0;
    for (const auto& e : log.Entries()) {
        warnings += e.level == Engine::Core::LogLevel::Warning ? 1 : 0;
    }
    // The system is opened twice, so a machine without a sound device must not warn a second time.
    EXPECT_LE(warnings, 1);
    // Either outcome is accepted, which lets the test run with or without sound hardware.
    if (first->IsSilent()) {
        auto source = first->CreateSource();
        source->SetClip(OneSecond());
        source->Play();
        EXPECT_TRUE(source->IsPlaying());
    } else {
        EXPECT_EQ(first->Backend(), AudioBackend::Device);
    }
}

TEST(AudioSystem, MainIsSilentUntilInstalled)
{
    EXPECT_TRUE(AudioSystem::Main().IsSilent());
    AudioSystem::SetMain(AudioSystem::Open(AudioBackend::Loopback, 48000, 2));
    EXPECT_EQ(AudioSystem::Main().Backend(), AudioBackend::Loopback);
    // Null brings back the silent system. It also keeps the loopback system from staying installed
    // for later tests in the same process.
    AudioSystem::SetMain(nullptr);
    EXPECT_TRUE(AudioSystem::Main().IsSilent());
}
