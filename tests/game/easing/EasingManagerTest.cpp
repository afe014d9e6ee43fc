/*
 * Drives the easing service through its static calls and checks when callbacks run, in what order,
 * and how long handles stay active. A test makes a request, may chain settings onto the returned
 * handle or stop it, steps frames and compares what its callbacks recorded. The requests run as
 * routines on the fixture's service object, so they advance only while frames run and end when
 * that object is destroyed. Most time limits allow one extra frame, because summed float deltas
 * can fall just short of a round duration.
 */
#include "EasingFixture.h"

#include "engine/core/Log.h"
#include "engine/routines/Routine.h"
#include "game/easing/EasingExtensions.h"
#include "game/easing/EasingFunctions.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace EasingTesting;
using Engine::Core::FrameLoop;
using Engine::Time::Clock;
using Fernhollow::Easing::EasingExtensions;
using Fernhollow::Easing::EasingFunctions;
using Fernhollow::Easing::EasingManager;
using Fernhollow::Easing::EasingType;
using Fernhollow::Easing::IEasingCoroutine;

using EasingManagerTest = EasingFixture;

TEST_F(EasingManagerTest, FirstValueArrivesOneFrameAfterCreation)
{
    std::vector<float> values;
    // Creation starts the tween but writes nothing. In the first frame progress is already one
    // frame's delta over the 1 s duration, so the start value itself is never written.
    auto handle = EasingManager::DoFloat(0.0f, 1.0f, 1.0f, [&](float v) { values.push_back(v); });
    EXPECT_TRUE(values.empty());
    EXPECT_TRUE(handle->IsActive());

    Frames(1);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_FLOAT_EQ(values[0], FRAME);
    Frames(1);
    ASSERT_EQ(values.size(), 2u);
    EXPECT_FLOAT_EQ(values[1], 2.0f * FRAME);
}

TEST_F(EasingManagerTest, TweenEndsOnItsExactTargetThenCallsFinishOnce)
{
    std::vector<std::string> events;
    std::vector<float> values;
    auto handle = EasingManager::DoFloat(2.0f, 5.0f, 0.5f, [&](float v) {
                      values.push_back(v);
                      events.push_back("value");
                  })->SetOnFinish([&] { events.push_back("finish"); });

    // 0 means not finished yet. The loop stops in the finishing frame, so the counts below are
    // free of later frames.
    int finishFrame = 0;
    for (int frame = 1; frame <= 40 && finishFrame == 0; ++frame) {
        Frames(1);
        if (!events.empty() && events.back() == "finish") {
            finishFrame = frame;
        }
    }
    // 0.5 s at 1/60 s: the 30th frame, or the 31st if the float sum falls short.
    ASSERT_TRUE(finishFrame == 30 || finishFrame == 31) << finishFrame;
    EXPECT_FALSE(handle->IsActive());
    EXPECT_EQ(std::count(events.begin(), events.end(), "finish"), 1);
    // Every frame wrote once, and the last frame wrote its lerp (progress at
    // or just past 1) and then the exact target.
    ASSERT_EQ(values.size(), static_cast<std::size_t>(finishFrame) + 1);
    EXPECT_EQ(values.back(), 5.0f);
    EXPECT_NEAR(values[values.size() - 2], 5.0f, 0.1f);
    // The exact target is left out of the order check: the lerp before it may lie slightly past 5,
    // which would make the last write a step down.
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end() - 1));

    // A finished tween has to stay silent, with neither another write nor a second finish.
    Frames(5);
    EXPECT_EQ(std::count(events.begin(), events.end(), "finish"), 1);
    EXPECT_EQ(values.back(), 5.0f);
}

TEST_F(EasingManagerTest, BackOutOvershootsThenEndsExactlyOnTarget)
{
    std::vector<float> values;
    auto handle =
        EasingManager::DoFloat(0.0f, 1.0f, 1.0f, [&](float v) { values.push_back(v); })->SetEasing(EasingType::BackOut);
    Frames(70);
    ASSERT_FALSE(handle->IsActive());
    // The curve passes the target by more than a tenth on its way, yet the closing write still
    // lands on exactly 1.
    EXPECT_GT(*std::max_element(values.begin(), values.end()), 1.1f);
    EXPECT_EQ(values.back(), 1.0f);
}

TEST_F(EasingManagerTest, DelayGivenAtCreationHoldsTheFirstValue)
{
    std::vector<float> values;
    double firstValueAt = -1.0;
    EasingManager::DoFloat(
        0.0f, 1.0f, 1.0f,
        [&](float v) {
            if (values.empty()) {
                firstValueAt = Clock::Now();
            }
            values.push_back(v);
        },
        0.5f);
    // 29 frames are about 0.483 s, still inside the delay; three more carry the clock past 0.5 s,
    // even if the sum falls one frame short.
    Frames(29);
    EXPECT_TRUE(values.empty());
    Frames(3);
    ASSERT_FALSE(values.empty());
    EXPECT_GE(firstValueAt, 0.5 - 1e-4);
    EXPECT_LE(firstValueAt, 0.5 + FRAME + 1e-4);
    // The frame in which the delay runs out counts in full.
    EXPECT_FLOAT_EQ(values[0], FRAME);
}

TEST_F(EasingManagerTest, DelayChainedAfterCreationStillHoldsATween)
{
    double firstValueAt = -1.0;
    // A tween reads its delay after creation, so SetDelay on the returned handle still counts. A
    // wait made by DoAfter does not behave this way.
    EasingManager::DoFloat(0.0f, 1.0f, 1.0f, [&](float) {
        if (firstValueAt < 0.0) {
            firstValueAt = Clock::Now();
        }
    })->SetDelay(0.25f);
    Frames(30);
    EXPECT_GE(firstValueAt, 0.25 - 1e-4);
    EXPECT_LE(firstValueAt, 0.25 + FRAME + 1e-4);
}

TEST_F(EasingManagerTest, StopKeepsTheLastValueAndSkipsTheCallback)
{
    float property = 0.0f;
    int writes = 0;
    bool finished = false;
    auto handle = EasingManager::DoFloat(0.0f, 10.0f, 1.0f, [&](float v) {
                      property = v;
                      ++writes;
                  })->SetOnFinish([&] { finished = true; });
    Frames(10);
    const float stoppedAt = property;
    const int writesAtStop = writes;
    EXPECT_GT(stoppedAt, 0.0f);

    handle->Stop();
    EXPECT_FALSE(handle->IsActive());
    // Far more frames than the 1 s tween had left, so a late write or finish would show up.
    Frames(100);
    EXPECT_EQ(property, stoppedAt);
    EXPECT_EQ(writes, writesAtStop);
    EXPECT_FALSE(finished);
    EXPECT_FALSE(handle->IsActive());
    // Stopping a handle that is already stopped changes nothing.
    handle->Stop();
    EXPECT_FALSE(handle->IsActive());
}

TEST_F(EasingManagerTest, StopFromInsideTheValueCallbackEndsTheTween)
{
    int writes = 0;
    bool finished = false;
    // Declared ahead of the assignment because the lambda captures it by reference and reads it
    // only when a later frame calls it.
    std::shared_ptr<IEasingCoroutine> handle;
    // Stops itself on what would be its last frame: the exact target must not follow.
    handle = EasingManager::DoFloat(0.0f, 1.0f, 0.05f, [&](float v) {
                 ++writes;
                 if (v >= 0.9f) {
                     handle->Stop();
                 }
             })->SetOnFinish([&] { finished = true; });
    Frames(10);
    // 0.05 s is three frames, with progress near 1/3, 2/3 and 1. The third write crosses 0.9 and
    // stops the tween; a fourth would have been the exact target.
    EXPECT_EQ(writes, 3);
    EXPECT_FALSE(finished);
    EXPECT_FALSE(handle->IsActive());
}

TEST_F(EasingManagerTest, TweenCreatedLaterWritesLastInAFrame)
{
    // Both tweens write here. Their ranges do not overlap, so the value after a frame tells which
    // of them wrote last.
    float property = 0.0f;
    float lastOfSecond = 0.0f;
    int firstWrites = 0;
    int secondWrites = 0;
    EasingManager::DoFloat(0.0f, 1.0f, 1.0f, [&](float v) {
        property = v;
        ++firstWrites;
    });
    EasingManager::DoFloat(10.0f, 20.0f, 1.0f, [&](float v) {
        property = v;
        lastOfSecond = v;
        ++secondWrites;
    });
    for (int frame = 1; frame <= 10; ++frame) {
        Frames(1);
        EXPECT_EQ(property, lastOfSecond) << "frame " << frame;
    }
    // The earlier tween is not replaced: both keep writing in every frame, and only the order
    // decides what remains.
    EXPECT_EQ(firstWrites, 10);
    EXPECT_EQ(secondWrites, 10);
}

TEST_F(EasingManagerTest, ZeroDurationWritesDuringCreationAndNeverCallsAChainedFinish)
{
    // A negative duration is treated like 0.
    for (const float duration : {0.0f, -1.0f}) {
        std::vector<float> values;
        bool finished = false;
        auto handle = EasingManager::DoFloat(3.0f, 7.0f, duration, [&](float v) { values.push_back(v); });
        EXPECT_EQ(values, std::vector<float>{7.0f}) << duration;
        EXPECT_FALSE(handle->IsActive());
        // The tween has already ended inside DoFloat, so a callback attached now has nothing left
        // to call it.
        handle->SetOnFinish([&] { finished = true; });
        Frames(5);
        EXPECT_EQ(values.size(), 1u);
        EXPECT_FALSE(finished);
    }
}

TEST_F(EasingManagerTest, ScaledDoAfterWaitsWhileTimeIsStopped)
{
    Clock::SetTimeScale(0.0f);
    double firedAt = -1.0;
    // The last argument picks the clock: false waits on game time, true on real time.
    EasingManager::DoAfter(
        0.3f, [&] { firedAt = Clock::Now(); }, false);
    // Two seconds of real time, far beyond the 0.3 s wait, while game time stays at 0.
    Frames(120);
    EXPECT_LT(firedAt, 0.0);

    Clock::SetTimeScale(1.0f);
    Frames(25);
    ASSERT_GE(firedAt, 0.0);
    EXPECT_GE(firedAt, 0.3 - 1e-4);
    EXPECT_LE(firedAt, 0.3 + FRAME + 1e-4);
}

TEST_F(EasingManagerTest, UnscaledDoAfterFiresOnRealTimeWhileTimeIsStopped)
{
    Clock::SetTimeScale(0.0f);
    double firedAt = -1.0;
    EasingManager::DoAfter(
        0.3f, [&] { firedAt = Clock::UnscaledNow(); }, true);
    // 17 frames are about 0.283 s, just under the wait; three more make about 0.333 s.
    Frames(17);
    EXPECT_LT(firedAt, 0.0);
    Frames(3);
    ASSERT_GE(firedAt, 0.0);
    EXPECT_GE(firedAt, 0.3 - 1e-4);
    EXPECT_LE(firedAt, 0.3 + FRAME + 1e-4);
    // Game time never moved, so the wait was measured on the unscaled clock.
    EXPECT_EQ(Clock::Now(), 0.0);
}

// The wait's clock and delay are fixed in its first step, inside DoAfter.
TEST_F(EasingManagerTest, SettingsChainedAfterDoAfterChangeNothing)
{
    Clock::SetTimeScale(0.0f);
    double firedAt = -1.0;
    EasingManager::DoAfter(
        0.1f, [&] { firedAt = Clock::Now(); }, false)
        ->SetUnscaledTime(true)
        ->SetDelay(1.0f);
    // Half a second of real time: had the chained switch to unscaled time worked, the 0.1 s wait
    // would have fired here.
    Frames(30);
    EXPECT_LT(firedAt, 0.0) << "switched to real time after creation";

    Clock::SetTimeScale(1.0f);
    // About 0.167 s of game time is enough for the original 0.1 s but not for an added delay of 1
    // s.
    Frames(10);
    ASSERT_GE(firedAt, 0.0) << "chained delay was honoured";
    EXPECT_NEAR(firedAt, 0.1, FRAME + 1e-4);
}

TEST_F(EasingManagerTest, ConditionIsFirstAskedOnTheNextFrame)
{
    int asked = 0;
    int finished = 0;
    bool open = false;
    auto handle = EasingManager::DoAfter([&] {
                      ++asked;
                      return open;
                  })->SetOnFinish([&] { ++finished; });
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(handle->IsActive());
    Frames(3);
    // The condition is asked once per frame, and not at all during the call that creates the wait.
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(finished, 0);

    open = true;
    Frames(1);
    EXPECT_EQ(asked, 4);
    // The finish callback runs in the same frame as the first true answer, and the condition is
    // not asked again after that.
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(handle->IsActive());
    Frames(3);
    EXPECT_EQ(asked, 4);
    EXPECT_EQ(finished, 1);
}

TEST_F(EasingManagerTest, NextFrameCompletesInTheFollowingFrame)
{
    // 0 means not fired. The frame counter is also 0 after the reset, so the first frame run below
    // is number 1.
    std::uint64_t firedIn = 0;
    auto withAction = EasingManager::DoNextFrame([&] { firedIn = Clock::FrameCount(); });
    // The form without an action still returns a handle, and a finish callback chained before the
    // next frame is called.
    auto bare = EasingManager::DoNextFrame();
    bool bareFinished = false;
    bare->SetOnFinish([&] { bareFinished = true; });
    EXPECT_EQ(firedIn, 0u);
    EXPECT_TRUE(bare->IsActive());
    Frames(1);
    EXPECT_EQ(firedIn, 1u);
    EXPECT_TRUE(bareFinished);
    EXPECT_FALSE(withAction->IsActive());
    EXPECT_FALSE(bare->IsActive());
}

// Logs its Update with the frame number, which shows where within a frame another callback falls.
class OrderProbe : public Engine::Core::Component {
public:
    std::vector<std::string>* log = nullptr;

protected:
    void Update() override { log->push_back("update " + std::to_string(Clock::FrameCount())); }
};

TEST_F(EasingManagerTest, NextFixedFrameCompletesAfterThePhysicsStep)
{
    std::vector<std::string> log;
    // The log has to be connected before the first frame, since Update writes through the pointer
    // unchecked.
    Engine::Core::GameObject::Create("Probe")->AddComponent<OrderProbe>()->log = &log;
    // Fixed steps of 0.02 s: none in the first 1/60 s frame, one in the second.
    EasingManager::DoNextFixedFrame()->SetOnFinish(
        [&] { log.push_back("fixed " + std::to_string(Clock::FrameCount())); });
    Frames(3);
    // After two frames 0.033 s have built up, enough for the first 0.02 s step. "fixed 2" stands
    // before "update 2" because the physics step comes ahead of the updates in a frame.
    EXPECT_EQ(log, (std::vector<std::string>{"update 1", "fixed 2", "update 2", "update 3"}));
}

TEST_F(EasingManagerTest, UnscaledTweenRunsWhileTimeIsStopped)
{
    Clock::SetTimeScale(0.0f);
    std::vector<float> real;
    std::vector<float> game;
    EasingManager::DoFloat(0.0f, 1.0f, 1.0f, [&](float v) { real.push_back(v); })->SetUnscaledTime(true);
    EasingManager::DoFloat(0.0f, 1.0f, 1.0f, [&](float v) { game.push_back(v); });
    Frames(3);
    ASSERT_EQ(real.size(), 3u);
    EXPECT_FLOAT_EQ(real[2], 3.0f * FRAME);
    // A tween on stopped time is not skipped: it writes its start value again in every frame.
    EXPECT_EQ(game, (std::vector<float>{0.0f, 0.0f, 0.0f}));
}

TEST_F(EasingManagerTest, AuthoredCurveReplacesTheNamedOneUntilSetEasing)
{
    std::vector<float> values;
    auto handle = EasingManager::DoFloat(0.0f, 1.0f, 1.0f, [&](float v) {
                      values.push_back(v);
                  })->SetEasingCurve([](float p) { return 0.5f + p; });
    Frames(1);
    // Switching curves midway keeps the progress: the second value is QuadIn at two frames, not at
    // one.
    handle->SetEasing(EasingType::QuadIn);
    Frames(1);
    ASSERT_EQ(values.size(), 2u);
    EXPECT_FLOAT_EQ(values[0], 0.5f + FRAME);
    EXPECT_FLOAT_EQ(values[1], EasingFunctions::QuadIn(2.0f * FRAME));
}

TEST_F(EasingManagerTest, DestroyingTheServiceEndsEveryRoutineSilently)
{
    int finished = 0;
    auto tween = EasingManager::DoFloat(0.0f, 1.0f, 1.0f, [](float) {})->SetOnFinish([&] { ++finished; });
    auto wait = EasingManager::DoAfter(0.1f, [&] { ++finished; });
    Engine::Core::Destroy(serviceObject);
    // One frame is run first so that the destruction has taken effect before the handles are
    // asked.
    Frames(1);
    EXPECT_EQ(EasingManager::Instance(), nullptr);
    EXPECT_FALSE(tween->IsActive());
    EXPECT_FALSE(wait->IsActive());
    Frames(60);
    EXPECT_EQ(finished, 0);

    // Without a service nothing can run; the request says so and stays inactive.
    Engine::Core::LogCapture log;
    bool fired = false;
    // Without a service the call still returns a handle rather than null, so callers can go on
    // asking or chaining.
    auto orphan = EasingManager::DoAfter(0.0f, [&] { fired = true; });
    EXPECT_FALSE(orphan->IsActive());
    EXPECT_TRUE(log.ContainsText("EasingManager"));
    // Stopping an empty routine handle while no service exists has to do nothing.
    EasingManager::StopCustomCoroutine(Engine::Routines::RoutineHandle{});
    Frames(3);
    EXPECT_FALSE(fired);
}

// An endless routine that counts its resumptions. It holds the counter by reference, so the
// counter has to outlive it.
Engine::Routines::Routine CountFrames(int& counter)
{
    while (true) {
        ++counter;
        co_await Engine::Routines::NextFrame{};
    }
}

TEST_F(EasingManagerTest, CustomRoutinesRunOnTheServiceUntilStopped)
{
    int counter = 0;
    auto routine = EasingManager::StartCustomCoroutine(CountFrames(counter));
    // The body runs up to its first co_await inside the start call, giving 1; each of the three
    // frames adds one more.
    EXPECT_EQ(counter, 1);
    Frames(3);
    EXPECT_EQ(counter, 4);
    EasingManager::StopCustomCoroutine(routine);
    Frames(3);
    EXPECT_EQ(counter, 4);
    EXPECT_FALSE(routine.IsRunning());
}

// The routine keeps a handle alive on its own, and lets go of it (and of
// callbacks that capture it) once done.
TEST_F(EasingManagerTest, RoutineOwnsTheHandleUntilItEnds)
{
    std::weak_ptr<IEasingCoroutine> weak;
    int finished = 0;
    {
        auto handle = EasingManager::DoFloat(0.0f, 1.0f, 0.1f, [](float) {});
        // The callback owns the handle that owns the callback, a cycle that ends only when the
        // finished routine drops its callbacks. Adding 1 or 100 encodes the state: a total of
        // exactly 1 means one call, made while the handle was still active.
        handle->SetOnFinish([&finished, handle] { finished += handle->IsActive() ? 1 : 100; });
        weak = handle;
    }
    Frames(1);
    EXPECT_FALSE(weak.expired());
    Frames(10);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(weak.expired());
}

TEST_F(EasingManagerTest, StopIfExistsAndExistsAndActive)
{
    std::shared_ptr<IEasingCoroutine> none;
    // Both helpers accept an empty pointer, so callers need no check of their own.
    EXPECT_FALSE(EasingExtensions::ExistsAndActive(none));
    EasingExtensions::StopIfExists(none);

    bool finished = false;
    auto handle = EasingManager::DoAfter(0.2f, [&] { finished = true; });
    EXPECT_TRUE(EasingExtensions::ExistsAndActive(handle));
    EasingExtensions::StopIfExists(handle);
    EXPECT_FALSE(EasingExtensions::ExistsAndActive(handle));
    // About 0.333 s, past the 0.2 s at which the wait would have fired.
    Frames(20);
    EXPECT_FALSE(finished);
}

} // namespace
