/*
 * Steps coroutine routines through a hand-driven frame loop and checks in which frame each kind of
 * wait resumes. A test starts a routine on the fixture's host component, runs a known number of
 * frames of 1/60 second, then reads a counter, flag or log that the routine writes by reference.
 * StartRoutine runs the body up to its first wait before it returns, so the expected values
 * include that first step. The referenced locals must outlive every frame in which the routine can
 * still run.
 */
#include "engine/routines/Routine.h"
#include "engine/core/Component.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/time/Clock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine::Core;
using namespace Engine::Routines;
using Engine::Time::Clock;

namespace {

class Host : public Component {};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The loop is static state shared by all tests, so it is reset before the host is created
        // in it.
        FrameLoop::Reset();
        host = GameObject::Create("host")->AddComponent<Host>();
    }
    void TearDown() override { FrameLoop::Reset(); }
    static void Frame(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            FrameLoop::RunFrame(1.0f / 60.0f);
        }
    }
    Host* host = nullptr;
};

// Has no end of its own: it runs until its handle or its owner stops it. The count goes up before
// the wait, so after n frames it stands at n + 1.
Routine CountFrames(int& counter)
{
    for (;;) {
        ++counter;
        co_await NextFrame{};
    }
}

TEST_F(RoutineTest, FirstStepRunsAtOnceThenOncePerFrame)
{
    int counter = 0;
    host->StartRoutine(CountFrames(counter));
    EXPECT_EQ(counter, 1);
    Frame(3);
    EXPECT_EQ(counter, 4);
}

Routine WaitScaled(float seconds, bool& done)
{
    co_await Seconds{seconds};
    done = true;
}

Routine WaitReal(float seconds, bool& done)
{
    co_await RealSeconds{seconds};
    done = true;
}

TEST_F(RoutineTest, ScaledWaitsStopWithTimeRealWaitsDoNot)
{
    bool scaled = false;
    bool real = false;
    Clock::SetTimeScale(0.0f);
    host->StartRoutine(WaitScaled(0.3f, scaled));
    host->StartRoutine(WaitReal(0.3f, real));
    // 17 frames are about 0.283 s and 19 are about 0.317 s, one on each side of the 0.3 s wait.
    // Frame 18 lands almost exactly on 0.3, where float rounding would decide, so nothing is
    // checked there.
    Frame(17);
    EXPECT_FALSE(real);
    Frame(2);
    EXPECT_TRUE(real);
    EXPECT_FALSE(scaled);
    Clock::SetTimeScale(1.0f);
    // The 19 frozen frames added nothing to the scaled wait, so its full 0.3 s still lies ahead:
    // pending after 17 more frames, done after 19.
    Frame(17);
    EXPECT_FALSE(scaled);
    Frame(2);
    EXPECT_TRUE(scaled);
}

Routine Inner(std::vector<std::string>& log)
{
    log.push_back("inner start");
    co_await NextFrame{};
    log.push_back("inner end");
}

Routine Outer(std::vector<std::string>& log)
{
    log.push_back("outer start");
    co_await Inner(log);
    log.push_back("outer resumed");
}

TEST_F(RoutineTest, AwaitingAnotherRoutineResumesWhenItEnds)
{
    std::vector<std::string> log;
    RoutineHandle h = host->StartRoutine(Outer(log));
    // Awaiting Inner runs it at once up to its own first wait, so both start lines are there
    // before any frame.
    EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start"}));
    EXPECT_TRUE(h.IsRunning());
    Frame();
    // The frame that ends Inner also resumes Outer; handing control back costs no extra frame.
    EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer resumed"}));
    EXPECT_FALSE(h.IsRunning());
}

Routine WaitForHandle(RoutineHandle other, bool& done)
{
    co_await other;
    done = true;
}

TEST_F(RoutineTest, WaitsForAnIndependentlyStartedRoutine)
{
    bool finished = false;
    bool waiterDone = false;
    RoutineHandle worker = host->StartRoutine(WaitScaled(0.1f, finished));
    host->StartRoutine(WaitForHandle(worker, waiterDone));
    // 5 frames are about 0.083 s, short of the worker's 0.1 s. The 15 frames in total give 0.25 s,
    // which leaves room for the waiter to resume after the worker ends.
    Frame(5);
    EXPECT_FALSE(waiterDone);
    Frame(10);
    EXPECT_TRUE(finished);
    EXPECT_TRUE(waiterDone);
}

Routine UntilFlag(const bool& flag, int& evaluations, bool& done)
{
    co_await Until{[&] {
        ++evaluations;
        return flag;
    }};
    done = true;
}

TEST_F(RoutineTest, ConditionIsFirstTestedTheFrameAfterStarting)
{
    // The flag is true from the start, so zero evaluations below can only mean that starting does
    // not test the condition.
    bool flag = true;
    int evaluations = 0;
    bool done = false;
    host->StartRoutine(UntilFlag(flag, evaluations, done));
    EXPECT_EQ(evaluations, 0);
    EXPECT_FALSE(done);
    Frame();
    EXPECT_EQ(evaluations, 1);
    EXPECT_TRUE(done);
}

Routine MarkAtEndOfFrame(std::vector<std::string>& log)
{
    co_await EndOfFrame{};
    log.push_back("end of frame");
}

class LateLogger : public Component {
public:
    std::vector<std::string>* log = nullptr;

protected:
    void LateUpdate() override { log->push_back("late"); }
};

TEST_F(RoutineTest, EndOfFrameResumesAfterLateUpdateInTheSameFrame)
{
    std::vector<std::string> log;
    host->GetGameObject()->AddComponent<LateLogger>()->log = &log;
    Frame(); // let the logger start
    log.clear();
    class Starter : public Component {
    public:
        std::vector<std::string>* log = nullptr;
        bool once = false;

    protected:
        // Starting from Update puts the wait before LateUpdate of the same frame, which is the
        // order under test. The once flag keeps later frames from starting a second routine.
        void Update() override
        {
            if (!once) {
                once = true;
                StartRoutine(MarkAtEndOfFrame(*log));
            }
        }
    };
    host->GetGameObject()->AddComponent<Starter>()->log = &log;
    // First frame: Update starts the routine, LateUpdate logs "late", then the routine logs its
    // line. Second frame: only "late" is added.
    Frame(2);
    EXPECT_EQ(log, (std::vector<std::string>{"late", "end of frame", "late"}));
}

Routine FixedCounter(int& steps)
{
    for (;;) {
        co_await NextFixedStep{};
        ++steps;
    }
}

TEST_F(RoutineTest, FixedStepWaitsFollowThePhysicsClock)
{
    int steps = 0;
    Clock::SetFixedDeltaTime(0.02f);
    host->StartRoutine(FixedCounter(steps));
    Frame(60); // one second of game time
    // 1 s divided by steps of 0.02 s gives 50. The tolerance of one allows for float rounding that
    // moves a step across the last frame's edge.
    EXPECT_NEAR(steps, 50, 1);
    Clock::SetTimeScale(0.0f);
    const int before = steps;
    Frame(30);
    EXPECT_EQ(steps, before);
}

TEST_F(RoutineTest, EndsSilentlyWhenOwnerIsDestroyedOrDeactivated)
{
    int a = 0;
    int b = 0;
    GameObject* other = GameObject::Create("other");
    auto* otherHost = other->AddComponent<Host>();
    RoutineHandle ha = host->StartRoutine(CountFrames(a));
    RoutineHandle hb = otherHost->StartRoutine(CountFrames(b));
    // Both routines have run only their first step here, so counters that stay at 1 show that
    // neither resumed. The handles can still be asked after their owners are gone or inactive.
    Destroy(host->GetGameObject());
    other->SetActive(false);
    Frame(3);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_FALSE(ha.IsRunning());
    EXPECT_FALSE(hb.IsRunning());
}

// The handle comes by reference because the first step runs inside StartRoutine, before the caller
// has assigned it. Stop must therefore come after the first wait, when self refers to this
// routine. The third increment is never reached, so steps ends at 2.
Routine StopsItself(RoutineHandle& self, int& steps)
{
    ++steps;
    co_await NextFrame{};
    ++steps;
    self.Stop();
    co_await NextFrame{};
    ++steps;
}

TEST_F(RoutineTest, StopByHandleIncludingFromInside)
{
    int counter = 0;
    RoutineHandle h = host->StartRoutine(CountFrames(counter));
    h.Stop();
    Frame(2);
    EXPECT_EQ(counter, 1);
    EXPECT_FALSE(h.IsRunning());

    int steps = 0;
    RoutineHandle self;
    self = host->StartRoutine(StopsItself(self, steps));
    Frame(3);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(self.IsRunning());
}

TEST_F(RoutineTest, CannotStartOnAnInactiveObject)
{
    int counter = 0;
    host->GetGameObject()->SetActive(false);
    RoutineHandle h = host->StartRoutine(CountFrames(counter));
    // Not even the first step runs, unlike a start on an active object, where the counter would be
    // 1 already.
    EXPECT_EQ(counter, 0);
    EXPECT_FALSE(h.IsRunning());
}

} // namespace
