/*
 * Checks flights that carry one transform onto another, started with
 * EasingExtensions::DoPositionJob and moved by the service's job runner. A flight with a delay, or
 * one added while a batch is under way, is first counted as waiting; otherwise it is active at
 * once. The tests step frames and compare positions, finish callbacks and those two counts. A
 * larger run at the end checks that worker threads and inline execution give identical positions.
 */
#include "EasingFixture.h"
#include "support/GameStatics.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "game/easing/EasingExtensions.h"
#include "game/easing/EasingFunctions.h"
#include "game/easing/EasingPositionJobRunner.h"
#include "game/easing/PositionEasingJobAnimation.h"

#include <vector>

namespace {

using namespace EasingTesting;
using Engine::Core::Transform;
using Engine::Core::Vector2;
using Engine::Core::Vector3;
using Engine::Time::Clock;
using Fernhollow::Easing::EasingExtensions;
using Fernhollow::Easing::EasingFunctions;
using Fernhollow::Easing::EasingManager;
using Fernhollow::Easing::EasingType;

using EasingPositionJobRunnerTest = EasingFixture;

Vector2 XY(const Transform* t) { return t->Position().XY(); }

TEST_F(EasingPositionJobRunnerTest, ZeroDurationLandsAndFinishesInTheFirstFrame)
{
    Transform* mover = MakeObject("Gem", {1.0f, 1.0f, 2.0f});
    Transform* target = MakeObject("Player", {4.25f, -3.5f, 0.0f});
    int finished = 0;
    // Unlike a tween of zero duration, this one does nothing inside the call. It lands in the next
    // frame, so a finish callback chained here is still in time.
    auto animation = EasingExtensions::DoPositionJob(mover, target, 0.0f);
    ASSERT_NE(animation, nullptr);
    animation->SetOnFinish([&] { ++finished; });
    EXPECT_EQ(EasingManager::PositionJobRunner()->ActiveCount(), 1u);

    Frames(1);
    // z ends at the target's 0 too, although the object started at 2.
    EXPECT_EQ(mover->Position(), (Vector3{4.25f, -3.5f, 0.0f}));
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(EasingManager::PositionJobRunner()->ActiveCount(), 0u);
    Frames(3);
    EXPECT_EQ(finished, 1);
}

// The flight starts from wherever the object is when the delay ends.
TEST_F(EasingPositionJobRunnerTest, DelayedAnimationLeavesItsObjectAloneUntilItStarts)
{
    Transform* mover = MakeObject("Gem", {0.0f, 0.0f, 0.0f});
    Transform* target = MakeObject("Player", {10.0f, 0.0f, 0.0f});
    auto animation = EasingExtensions::DoPositionJob(mover, target, 0.5f, 0.25f);
    EXPECT_EQ(EasingManager::PositionJobRunner()->WaitingCount(), 1u);

    Frames(10);
    EXPECT_EQ(XY(mover), (Vector2{0.0f, 0.0f}));
    // Moved while the delay is still running, so a start position stored at creation would be out
    // of date.
    mover->SetPosition({-2.0f, 0.0f, 0.0f});
    // Starts in frame 15 (0.25 s); two frames of flight after that.
    Frames(7);
    EXPECT_EQ(EasingManager::PositionJobRunner()->WaitingCount(), 0u);
    const float x = mover->Position().x;
    EXPECT_GT(x, -2.0f);
    // At an even pace two frames cover 12 x 0.033 / 0.5 = 0.8 units, from -2 to about -1.2. A
    // flight that began at the old 0 would already be above 0.
    EXPECT_LT(x, 0.0f) << "the start position was taken before the delay ended";
    Frames(40);
    EXPECT_EQ(XY(mover), (Vector2{10.0f, 0.0f}));
}

TEST_F(EasingPositionJobRunnerTest, CancelledFlightStaysWhereItWasAndNeverFinishes)
{
    Transform* mover = MakeObject("Gem", {0.0f, 0.0f, 0.0f});
    Transform* target = MakeObject("Player", {0.0f, 8.0f, 0.0f});
    bool finished = false;
    auto animation = EasingExtensions::DoPositionJob(mover, target, 0.5f);
    animation->SetOnFinish([&] { finished = true; });
    Frames(10);
    const Vector3 lastWritten = mover->Position();
    EXPECT_GT(lastWritten.y, 0.0f);

    // Cancelling only marks the animation. The runner drops it while stepping frames, without
    // moving the object again or calling the finish callback.
    animation->SetIsValid(false);
    Frames(60);
    EXPECT_EQ(mover->Position(), lastWritten);
    EXPECT_FALSE(finished);
    EXPECT_EQ(EasingManager::PositionJobRunner()->ActiveCount(), 0u);
}

TEST_F(EasingPositionJobRunnerTest, MovingTargetIsReachedAtTheEnd)
{
    Transform* mover = MakeObject("Gem", {0.0f, 0.0f, 0.0f});
    Transform* target = MakeObject("Player", {3.0f, 1.0f, 0.0f});
    bool finished = false;
    EasingExtensions::DoPositionJob(mover, target, 0.25f)->SetOnFinish([&] { finished = true; });
    for (int frame = 0; frame < 30 && !finished; ++frame) {
        // The target moves ahead of every frame. Over the roughly 15 frames of flight it drifts by
        // about 3.75 in x, so aiming at its first position would miss clearly.
        target->SetPosition(target->Position() + Vector3{0.25f, -0.125f, 0.0f});
        Frames(1);
        if (!finished) {
            EXPECT_NE(XY(mover), XY(target));
        }
    }
    ASSERT_TRUE(finished);
    EXPECT_EQ(XY(mover), XY(target));
    EXPECT_EQ(mover->Position().z, 0.0f);
}

// The pickups' curve: a small step back, then onto the target.
TEST_F(EasingPositionJobRunnerTest, BackInFirstMovesAwayFromTheTarget)
{
    Transform* mover = MakeObject("Gem", {0.0f, 0.0f, 0.0f});
    Transform* target = MakeObject("Player", {10.0f, 0.0f, 0.0f});
    bool finished = false;
    EasingExtensions::DoPositionJob(mover, target, 0.25f, 0.0f, false, EasingType::BackIn)->SetOnFinish([&] {
        finished = true;
    });
    std::vector<float> xs;
    for (int frame = 0; frame < 30 && !finished; ++frame) {
        Frames(1);
        xs.push_back(mover->Position().x);
    }
    ASSERT_TRUE(finished);
    // 0.25 s gives about 15 samples; the indexing below relies on there being enough of them.
    ASSERT_GE(xs.size(), 10u);
    EXPECT_LT(xs[0], 0.0f);
    EXPECT_LT(xs[1], xs[0]) << "keeps backing off at first";
    EXPECT_GT(xs[xs.size() - 2], 5.0f);
    EXPECT_FLOAT_EQ(xs.back(), 10.0f);
    // Each frame's position is the curve at the frame's progress.
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
        const float p = static_cast<float>(i + 1) * FRAME / 0.25f;
        EXPECT_NEAR(xs[i], 10.0f * EasingFunctions::BackIn(p), 1e-3f) << "frame " << i + 1;
    }
}

TEST_F(EasingPositionJobRunnerTest, UnscaledFlightMovesWhileTimeIsStopped)
{
    Clock::SetTimeScale(0.0f);
    Transform* real = MakeObject("Real", {});
    Transform* game = MakeObject("Game", {});
    Transform* target = MakeObject("Player", {6.0f, 0.0f, 0.0f});
    EasingExtensions::DoPositionJob(real, target, 0.5f, 0.0f, true);
    EasingExtensions::DoPositionJob(game, target, 0.5f, 0.0f, false);
    Frames(15);
    // 15 frames are 0.25 s, half the flight, which puts the object halfway to 6.
    EXPECT_NEAR(real->Position().x, 3.0f, 1e-3f);
    EXPECT_EQ(game->Position().x, 0.0f);
}

// Adds an animation during the per-frame updates, after the service has
// scheduled its batch: it must wait for the next frame step.
class LateAdder : public Engine::Core::Component {
public:
    Transform* mover = nullptr;
    Transform* target = nullptr;
    bool added = false;

protected:
    void Update() override
    {
        // Adds a single flight; without the flag each frame would add another to the same object.
        if (!added) {
            added = true;
            EasingExtensions::DoPositionJob(mover, target, 0.5f);
        }
    }
};

TEST_F(EasingPositionJobRunnerTest, AnimationAddedWhileABatchRunsWaitsForTheNextFrame)
{
    Transform* busy = MakeObject("Busy", {});
    Transform* target = MakeObject("Player", {5.0f, 0.0f, 0.0f});
    // Keeps the runner busy, so that a batch is under way when the late flight is added.
    EasingExtensions::DoPositionJob(busy, target, 1.0f);
    Transform* late = MakeObject("Late", {1.0f, 1.0f, 0.0f});
    auto* adder = Engine::Core::GameObject::Create("Adder")->AddComponent<LateAdder>();
    adder->mover = late;
    adder->target = target;

    Frames(1);
    auto* runner = EasingManager::PositionJobRunner();
    // The late flight exists but has not joined: one waits, one is active, and its object has not
    // moved.
    EXPECT_EQ(runner->WaitingCount(), 1u);
    EXPECT_EQ(runner->ActiveCount(), 1u);
    EXPECT_EQ(XY(late), (Vector2{1.0f, 1.0f}));
    EXPECT_GT(busy->Position().x, 0.0f);

    Frames(1);
    EXPECT_EQ(runner->WaitingCount(), 0u);
    EXPECT_EQ(runner->ActiveCount(), 2u);
    // It joins at the next frame step and already moves in that same frame.
    EXPECT_GT(late->Position().x, 1.0f);
}

// Runs a crowd of flights (more than the lists' first room, so they grow
// mid-run) and records every position of every frame.
std::vector<Vector2> FlyCrowd(bool forceInline)
{
    Engine::Jobs::JobSystem::SetForceInline(forceInline);
    // Both runs have to begin from the same state, so the world is rebuilt here. The reset also
    // clears the fixture's service, hence a new one is created.
    TestSupport::ResetGameStatics();
    Engine::Core::GameObject::Create("Easing")->AddComponent<EasingManager>();
    Transform* target = MakeObject("Player", {0.0f, 0.0f, 0.0f});
    std::vector<Transform*> movers;
    std::vector<Vector2> trace;
    int finished = 0;
    int landed = 0;
    for (int wave = 0; wave < 3; ++wave) {
        for (int i = 0; i < 120; ++i) {
            // 120 steps of 0.05236 add up to about 6.283 radians, which spreads the objects once
            // round an ellipse.
            const float a = static_cast<float>(i) * 0.05236f;
            Transform* m = MakeObject("Gem", {std::cos(a) * 8.0f, std::sin(a) * 6.0f, 0.0f});
            movers.push_back(m);
            // Adding the wave number shifts the curves, so the same place on the ellipse gets a
            // different one in each wave.
            const auto type = static_cast<EasingType>((i + wave) % Fernhollow::Easing::EASING_TYPE_COUNT);
            EasingExtensions::DoPositionJob(m, target, 0.2f + 0.01f * static_cast<float>(i % 7),
                                            0.05f * static_cast<float>(wave), false, type)
                ->SetOnFinish([&finished, &landed, m, target] {
                    ++finished;
                    // The end of the curve: on the target where it is now.
                    if (Vector2::Distance(m->Position().XY(), target->Position().XY()) < 1e-4f) {
                        ++landed;
                    }
                });
        }
        // Eight frames are fewer than the 12 of the shortest flight, so waves overlap and flights
        // of different ages share the lists.
        for (int frame = 0; frame < 8; ++frame) {
            target->SetPosition(target->Position() + Vector3{0.1f, 0.05f, 0.0f});
            Frames(1);
            for (const Transform* m : movers) {
                // Samples are appended frame by frame in order of creation, so one index means the
                // same object and frame in both runs.
                trace.push_back(m->Position().XY());
            }
        }
    }
    // The last wave needs up to 0.1 + 0.26 = 0.36 s, about 22 frames, so all 360 flights of the
    // three waves are over by then.
    Frames(40);
    EXPECT_EQ(finished, 360);
    EXPECT_EQ(landed, 360);
    return trace;
}

TEST_F(EasingPositionJobRunnerTest, WorkerThreadsAndInlineRunGiveTheSamePositions)
{
    const auto threaded = FlyCrowd(false);
    const auto inlined = FlyCrowd(true);
    ASSERT_EQ(threaded.size(), inlined.size());
    for (std::size_t i = 0; i < threaded.size(); ++i) {
        // Compared exactly, without tolerance: how the work is divided among threads may not
        // change a single position. The fatal check stops at the first difference instead of
        // reporting thousands.
        ASSERT_EQ(threaded[i], inlined[i]) << "sample " << i;
    }
}

TEST_F(EasingPositionJobRunnerTest, DestroyingTheServiceDropsFlightsWithoutCallbacks)
{
    Transform* mover = MakeObject("Gem", {});
    Transform* target = MakeObject("Player", {5.0f, 0.0f, 0.0f});
    bool finished = false;
    EasingExtensions::DoPositionJob(mover, target, 0.5f)->SetOnFinish([&] { finished = true; });
    Frames(3);
    const Vector3 at = mover->Position();
    Engine::Core::Destroy(serviceObject);
    // Longer than the whole flight, so an object still being moved would have left its place.
    Frames(60);
    EXPECT_FALSE(finished);
    EXPECT_EQ(mover->Position(), at);
    Engine::Core::LogCapture log;
    // With no service this returns null, where DoAfter returns an inactive handle; a caller has to
    // check before chaining onto it.
    EXPECT_EQ(EasingExtensions::DoPositionJob(mover, target, 0.5f), nullptr);
    EXPECT_TRUE(log.ContainsText("EasingManager"));
}

} // namespace
