#include "TestTimelineKinds.h"

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/timeline/TimelineDirector.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

using namespace TimelineTest;
using Engine::Core::FrameLoop;
using Engine::Core::GameObject;
using ::testing::ElementsAre;

namespace {

// An exact binary fraction, so director time adds up without rounding.
constexpr float DT = 1.0f / 16.0f;

// Clip "A" on a wave track over [0.5, 1.0), "B" on a boss track over
// [0.75, 1.75); the timeline ends with B.
const char* TWO_CLIPS = R"({"tracks": [
    {"kind": "WaveTrack", "enemyType": "Bat", "clips": [{"kind": "BurstWave", "name": "A", "start": 0.5, "duration": 0.5}]},
    {"kind": "BossTrack", "clips": [{"kind": "Boss", "name": "B", "bossType": "Crab", "start": 0.75, "duration": 1.0}]}
]})";

class TimelineDirectorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FrameLoop::Reset();
        RegisterTestKinds();
        Events().clear();
        BehaviorsMade() = 0;
        director = GameObject::Create("Director")->AddComponent<TimelineDirector>();
        director->stopped.Subscribe([this](TimelineDirector& d) {
            ++stops;
            Events().push_back("stopped at " + Format(d.Time()));
        });
    }
    void TearDown() override
    {
        FrameLoop::Reset();
        Engine::Time::Clock::SetTimeScale(1.0f);
        TimelineKinds::Clear();
    }

    void Use(const char* text) { director->SetAsset(TimelineAsset::Parse(text, "test.json")); }
    static void Frames(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            FrameLoop::RunFrame(DT);
        }
    }
    RecordingBehavior* Behavior(std::size_t track, std::size_t clip)
    {
        return static_cast<RecordingBehavior*>(
            director->BehaviorOf(director->Asset()->Tracks()[track]->Clips()[clip]).get());
    }
    // The events after `from`, and forget them.
    std::vector<std::string> Take()
    {
        auto e = Events();
        Events().clear();
        return e;
    }

    TimelineDirector* director = nullptr;
    int stops = 0;
};

TEST_F(TimelineDirectorTest, NotifiesStartsFramesAndEndsWithClipLocalTime)
{
    Use(TWO_CLIPS);
    EXPECT_EQ(director->Duration(), 1.75);
    director->Play();
    EXPECT_EQ(director->State(), PlayState::Playing);

    Frames(8); // t = 0 .. 0.4375: before both clips
    EXPECT_TRUE(Take().empty());
    Frames(5); // t = 0.5 .. 0.75
    EXPECT_THAT(Take(),
                ElementsAre("A start 0/0.5", "A frame 0", "A frame 0.0625", "A frame 0.125", "A frame 0.1875",
                            "B start 0/1", "A frame 0.25", "B frame 0"));
    Frames(3); // t = 0.8125 .. 0.9375
    Frames(1); // t = 1.0: A's end is exclusive; the leave comes before any frame
    const auto around = Take();
    ASSERT_GE(around.size(), 3u);
    EXPECT_THAT(std::vector<std::string>(around.end() - 2, around.end()), ElementsAre("A end", "B frame 0.25"));
    ASSERT_NE(Behavior(0, 0), nullptr);
    EXPECT_EQ(Behavior(0, 0)->frames, 8);
    EXPECT_EQ(Behavior(0, 0)->starts, 1);
    EXPECT_EQ(Behavior(0, 0)->ends, 1);
}

TEST_F(TimelineDirectorTest, RaisesStoppedOnceAtTheEnd)
{
    Use(TWO_CLIPS);
    director->Play();
    Frames(28); // t = 0 .. 1.6875
    EXPECT_EQ(stops, 0);
    Take();
    Frames(1); // t = 1.75 = the end
    EXPECT_THAT(Take(), ElementsAre("B end", "stopped at 1.75"));
    EXPECT_EQ(director->State(), PlayState::Stopped);
    Frames(20);
    EXPECT_EQ(stops, 1);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(director->Time(), 1.75);
    EXPECT_EQ(Behavior(1, 0)->frames, 16);

    // Playing again starts over from the beginning with fresh behaviours.
    RecordingBehavior* old = Behavior(0, 0);
    director->Play();
    EXPECT_EQ(director->Time(), 0.0);
    EXPECT_NE(Behavior(0, 0), old);
    EXPECT_EQ(BehaviorsMade(), 4);
    Frames(9);
    EXPECT_THAT(Take(), ElementsAre("A start 0/0.5", "A frame 0"));
}

TEST_F(TimelineDirectorTest, ResumeRestartsEveryClipThePlayheadIsInside)
{
    Use(TWO_CLIPS);
    director->Play();
    Frames(14); // t = 0.8125: inside A and B
    director->Pause();
    EXPECT_EQ(director->State(), PlayState::Paused);
    Take();
    Frames(10);
    EXPECT_TRUE(Take().empty()) << "nothing while paused";
    EXPECT_EQ(director->Time(), 0.8125);

    director->Resume();
    Frames(1);
    EXPECT_THAT(Take(), ElementsAre("A start 0.3125/0.5", "B start 0.0625/1", "A frame 0.3125", "B frame 0.0625"));
    Frames(3); // t = 0.875 .. 1.0
    Take();

    // Play while paused is the same as Resume; A is over, only B restarts.
    director->Pause();
    Frames(2);
    director->Play();
    Frames(2);
    EXPECT_THAT(Take(), ElementsAre("B start 0.25/1", "B frame 0.25", "B frame 0.3125"));
    EXPECT_EQ(Behavior(0, 0)->starts, 2);
    EXPECT_EQ(Behavior(1, 0)->starts, 3);
    EXPECT_EQ(BehaviorsMade(), 2) << "pause and resume keep the behaviours";
}

TEST_F(TimelineDirectorTest, SetTimeJumpsTheClipsThePlayheadLandsIn)
{
    Use(TWO_CLIPS);
    // Set before playing (a continued run): starts inside B, A is never told.
    director->SetTime(1.25);
    director->Play();
    Frames(1);
    EXPECT_THAT(Take(), ElementsAre("B start 0.5/1", "B frame 0.5"));
    Frames(1);
    Take();

    // Backwards into A while playing: B is left, A entered, no time lost.
    director->SetTime(0.625);
    Frames(1);
    EXPECT_THAT(Take(), ElementsAre("B end", "A start 0.125/0.5", "A frame 0.125"));
    EXPECT_EQ(director->Time(), 0.625);

    // Jumping over a clip altogether tells it nothing.
    director->SetTime(0.0);
    Frames(1);
    Take();
    director->SetTime(0.25);
    Frames(1);
    EXPECT_THAT(Take(), ElementsAre());
    EXPECT_EQ(director->Time(), 0.25);
    // Out of range clamps to the timeline.
    director->SetTime(99.0);
    EXPECT_EQ(director->Time(), 1.75);
    director->SetTime(-1.0);
    EXPECT_EQ(director->Time(), 0.0);
}

TEST_F(TimelineDirectorTest, AdvancesOnScaledGameTime)
{
    Use(TWO_CLIPS);
    director->Play();
    Frames(1);
    Engine::Time::Clock::SetTimeScale(0.5f);
    Frames(4);
    EXPECT_EQ(director->Time(), 4 * 0.5 * DT);
    Engine::Time::Clock::SetTimeScale(0.0f);
    Frames(10);
    EXPECT_EQ(director->Time(), 4 * 0.5 * DT);
}

TEST_F(TimelineDirectorTest, BehavioursAreBuiltOncePerClipWhenTheAssetIsSet)
{
    director->SetAsset(TimelineAsset::Parse(R"({"tracks": [
        {"kind": "WaveTrack", "enemyType": "Bat", "clips": [
            {"kind": "BurstWave", "name": "w1", "start": 0, "duration": 1},
            {"kind": "BurstWave", "name": "w2", "start": 1, "duration": 1}]},
        {"kind": "CameraTrack", "clips": [{"kind": "CameraControl", "name": "zoom", "start": 0, "duration": 2}]}]})",
                                            "t.json"));
    EXPECT_EQ(BehaviorsMade(), 3);
    EXPECT_EQ(director->BehaviorCount(), 3u);
    // The wave track hands its enemy type to its clips as they are built.
    for (WaveAsset* wave : director->AssetsOf<WaveTrack, WaveAsset>()) {
        EXPECT_EQ(wave->enemyType, "Bat");
    }
    ASSERT_NE(Behavior(0, 1), nullptr);
    EXPECT_EQ(Behavior(0, 1)->Clip()->Name(), "w2");
    EXPECT_EQ(Behavior(0, 1)->Director(), director);
    EXPECT_EQ(Behavior(0, 1)->Track()->Kind(), "WaveTrack");
    // The first Play uses that build.
    director->Play();
    EXPECT_EQ(BehaviorsMade(), 3);
}

TEST_F(TimelineDirectorTest, StopAndDisable)
{
    Use(TWO_CLIPS);
    director->Play();
    Frames(14); // inside A and B
    Take();
    director->Stop();
    EXPECT_THAT(Take(), ElementsAre("A end", "B end", "stopped at 0.8125"));
    EXPECT_EQ(director->State(), PlayState::Stopped);
    director->Stop();
    EXPECT_EQ(stops, 1);

    // Deactivating its object stops the director without a word.
    director->Play();
    Frames(2);
    Take();
    director->GetGameObject()->SetActive(false);
    EXPECT_EQ(director->State(), PlayState::Stopped);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(stops, 1);
}

// Clip behaviours drive the director: a boss clip pauses it, a callback may
// even swap the timeline. The evaluation in progress stops there.
TEST_F(TimelineDirectorTest, CallbacksMayPauseOrRebuildTheDirector)
{
    Use(TWO_CLIPS);
    director->SetTime(0.75);
    Behavior(0, 0)->onStart = [this](RecordingBehavior&) { director->Pause(); };
    director->Play();
    Frames(1);
    EXPECT_THAT(Take(), ElementsAre("A start 0.25/0.5")) << "B is not started by the paused evaluation";
    EXPECT_EQ(director->State(), PlayState::Paused);

    Behavior(0, 0)->onStart = nullptr;
    Behavior(1, 0)->onFrame = [this](RecordingBehavior&) { Use(TWO_CLIPS); };
    director->Resume();
    Frames(1);
    EXPECT_THAT(Take(), ElementsAre("A start 0.25/0.5", "B start 0/1", "A frame 0.25", "B frame 0"));
    EXPECT_EQ(director->State(), PlayState::Stopped);
    EXPECT_EQ(director->Time(), 0.0);
    EXPECT_EQ(BehaviorsMade(), 4);
}

} // namespace
