/*
 * Runs animators frame by frame and checks states, poses, events and parameters against exact tick
 * counts. Make builds an object with a renderer, an event recorder and an animator on the fixture
 * controller, and Frames advances the loop by 1/64 s at a time. As that step is exact in binary,
 * events can be expected in precise frames. A state entered by a transition starts at time 0 at
 * the end of that frame, so its own time counts from the next one.
 */
#include "AnimTestSupport.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace Engine::Anim;
using namespace Engine::Core;
using AnimTest::DT;
using AnimTest::EventRecorder;
using Engine::Render::SpriteRenderer;

namespace {

// Resets the frame loop before and after each test, so frame numbers start afresh and no objects
// carry over. The raw pointers refer to the object made last; a test that calls Make more than
// once has to keep the earlier ones itself.
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FrameLoop::Reset();
        controller = AnimTest::FixtureController();
    }
    void TearDown() override { FrameLoop::Reset(); }

    // An object with a sprite renderer, an event recorder and the fixture animator.
    Animator* Make(const std::string& name = "hero")
    {
        object = GameObject::Create(name);
        sprite = object->AddComponent<SpriteRenderer>();
        recorder =
            object->AddComponent<EventRecorder>(std::initializer_list<const char*>{"LoopStart", "Step", "Defeated"});
        // Added last, because the animator writes its first pose as soon as it is enabled and the
        // renderer has to be there to receive it.
        animator = object->AddComponent<Animator>(controller);
        return animator;
    }
    static void Frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            FrameLoop::RunFrame(DT);
        }
    }
    std::string SpriteName() const { return sprite->GetSprite() != nullptr ? sprite->GetSprite()->name : "(none)"; }

    std::shared_ptr<const AnimatorController> controller;
    GameObject* object = nullptr;
    SpriteRenderer* sprite = nullptr;
    EventRecorder* recorder = nullptr;
    Animator* animator = nullptr;
};

// Sets a trigger in Update and reads the sprite in LateUpdate of the same frame.
class SameFrameProbe : public Component {
public:
    Animator* animator = nullptr;
    SpriteRenderer* sprite = nullptr;
    bool fire = false;
    std::string seenInLateUpdate;

protected:
    void Update() override
    {
        if (fire) {
            // Fires once: the flag is cleared, so later frames do not set the trigger again.
            animator->SetTrigger("Defeat");
            fire = false;
        }
    }
    void LateUpdate() override { seenInLateUpdate = sprite->GetSprite() != nullptr ? sprite->GetSprite()->name : ""; }
};

} // namespace

TEST(AnimatorHashTest, StringToHashIsStableFnv1a)
{
    // The static_assert fails the build if the hash cannot be computed at compile time. The three
    // expected values below have their top bit set, so as an int they are negative; a hash must
    // not be tested for being positive.
    static_assert(Animator::StringToHash("Defeat") == AnimatorHash::Of("Defeat"), "usable in constants");
    EXPECT_EQ(Animator::StringToHash(""), static_cast<int>(0x811C9DC5u));
    EXPECT_EQ(Animator::StringToHash("a"), static_cast<int>(0xE40C292Cu));
    EXPECT_EQ(Animator::StringToHash("foobar"), static_cast<int>(0xBF9CF968u));
    EXPECT_NE(Animator::StringToHash("Defeat"), Animator::StringToHash("Revive"));
}

TEST_F(AnimatorTest, StartsInTheDefaultStateShowingItsFirstFrame)
{
    Make();
    EXPECT_TRUE(animator->IsInState("Walk"));
    EXPECT_EQ(animator->CurrentStateName(), "Walk");
    // No frame has run yet, so the sprite can only come from enabling the animator.
    EXPECT_EQ(SpriteName(), "test/walk_0") << "the pose is written as soon as the animator is enabled";
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 1.0f);
    EXPECT_EQ(AnimatorSystem::Count(), 1u);
}

TEST_F(AnimatorTest, SpriteFramesFollowTheFrameRateAndLoop)
{
    Make();
    // 8 frames per second: each sprite shows for 8 ticks of 1/64 s, four sprites per loop.
    std::vector<std::string> seen;
    std::vector<std::string> expected;
    // 72 ticks are two full loops of 32 and one more sprite. Tick 8 already shows walk_1 and tick
    // 32 is back at walk_0, so a sprite changes on the tick that reaches its time, not on the one
    // after.
    for (int tick = 1; tick <= 72; ++tick) {
        Frames(1);
        seen.push_back(SpriteName());
        expected.push_back("test/walk_" + std::to_string((tick / 8) % 4));
    }
    EXPECT_EQ(seen, expected);
}

TEST_F(AnimatorTest, TriggerTakesTheAnyStateTransitionAndIsConsumed)
{
    Make();
    // A trigger only records the request; the state changes in the next animator step.
    animator->SetTrigger("Defeat");
    EXPECT_TRUE(animator->GetBool("Defeat")) << "pending until a transition uses it";
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Defeat"));
    EXPECT_EQ(SpriteName(), "test/defeat_0");
    EXPECT_FALSE(animator->GetBool("Defeat")) << "taking the transition consumed the trigger";

    // The clip plays once and holds its last frame; its end event fires once.
    Frames(40);
    EXPECT_TRUE(animator->IsInState("Defeat"));
    EXPECT_EQ(SpriteName(), "test/defeat_1");
    // The clip lasts 16 ticks and the state was entered in frame 1, so its end falls in frame 17.
    // Holding the last frame afterwards must not send the event again.
    EXPECT_EQ(recorder->Frames("Defeated"), (std::vector<std::uint64_t>{17}))
        << "0.25 s into the state, which began at the end of frame 1";

    // No transition from Defeat to itself: a new trigger waits, unused.
    animator->SetTrigger("Defeat");
    Frames(3);
    EXPECT_TRUE(animator->GetBool("Defeat"));
    // The normalised time goes on growing past 1 in a clip that does not loop: 40 + 3 ticks over a
    // clip of 16.
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 43.0f / 16.0f) << "the state was not restarted";
    animator->ResetTrigger("Defeat");
    EXPECT_FALSE(animator->GetBool("Defeat"));
}

TEST_F(AnimatorTest, AnyStateTransitionLeavesEveryState)
{
    for (const char* from : {"Walk", "Charge", "Revive", "Blink"}) {
        Make(from);
        // Charge is left as soon as this is false, so it has to be true for the object to stay
        // there until the trigger comes.
        animator->SetBool("Is Charging", std::string(from) == "Charge");
        animator->Play(from);
        Frames(2);
        ASSERT_TRUE(animator->IsInState(from)) << from;
        animator->SetTrigger("Defeat");
        Frames(1);
        EXPECT_TRUE(animator->IsInState("Defeat")) << "from " << from;
        // Removed at once, so the next pass does not run beside an older animator.
        DestroyImmediate(object);
    }
}

TEST_F(AnimatorTest, ExitTimeEndsAStateAfterOnePass)
{
    Make();
    // Starts fully opaque, so the alpha of 0 seen below can only come from the revive clip.
    sprite->SetColor(Color(1, 1, 1, 1));
    animator->Play("Defeat");
    animator->SetTrigger("Revive");
    Frames(1);
    ASSERT_TRUE(animator->IsInState("Revive"));
    // The new state's pose at time 0 is written in the frame that takes the transition, without
    // waiting for the next one.
    EXPECT_FLOAT_EQ(sprite->GetColor().a, 0.0f) << "the revive clip fades the sprite in from 0";

    // The revive clip lasts 0.25 s: 16 ticks.
    Frames(8);
    EXPECT_NEAR(sprite->GetColor().a, 0.5f, 1e-5f);
    Frames(7);
    EXPECT_TRUE(animator->IsInState("Revive")) << "15 of 16 ticks";
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Walk"));
    // Walk has no alpha curve, so nothing writes the colour after the change. Had the last step of
    // Revive not been posed first, the sprite would stay at 15/16 alpha.
    EXPECT_FLOAT_EQ(sprite->GetColor().a, 1.0f) << "the last pose of the leaving state is kept";
    EXPECT_EQ(SpriteName(), "test/walk_0");
}

TEST_F(AnimatorTest, LoopingExitTimeWaitsForItsPointInTheNextLoop)
{
    Make();
    animator->SetInteger("Hits", 3);
    Frames(1);
    ASSERT_TRUE(animator->IsInState("Blink"));
    animator->SetInteger("Hits", 0);

    // Blink loops every 32 ticks; its way out opens at 0.5 of each loop (ticks 16, 48, …).
    Frames(20);
    // Set at tick 20, after the exit point at 16. The trigger has to stay pending until tick 48,
    // which is 20 + 27 + 1.
    animator->SetTrigger("Done");
    Frames(27);
    EXPECT_TRUE(animator->IsInState("Blink")) << "tick 47: the exit point of loop 0 has passed";
    EXPECT_TRUE(animator->GetBool("Done"));
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Walk")) << "tick 48: normalised time 1.5";
    EXPECT_FALSE(animator->GetBool("Done"));
}

TEST_F(AnimatorTest, BoolConditionsAndPropertyCurves)
{
    Make();
    // A position other than the origin, so that an animator writing properties it has no curve for
    // would be noticed.
    object->GetTransform()->SetLocalPosition({3, 4, 0});
    animator->SetBool("Is Charging", true);
    Frames(1);
    ASSERT_TRUE(animator->IsInState("Charge"));
    Transform* t = object->GetTransform();
    EXPECT_FLOAT_EQ(t->LocalScale().x, 1.0f);

    Frames(16); // 0.25 s into a 0.5 s loop: halfway up both lines
    EXPECT_NEAR(t->LocalScale().x, 1.5f, 1e-5f);
    EXPECT_NEAR(t->LocalRotation(), 45.0f, 1e-4f);
    EXPECT_FLOAT_EQ(t->LocalScale().y, 1.0f) << "scale.y is not animated";
    EXPECT_EQ(t->LocalPosition(), (Vector3{3, 4, 0})) << "position is not animated";

    Frames(16); // one full loop: back to the start
    EXPECT_NEAR(t->LocalScale().x, 1.0f, 1e-5f);

    // Stops in the middle of a loop, where the scale is not 1, so a reset on leaving the state
    // would show.
    Frames(8);
    animator->SetBool("Is Charging", false);
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Walk"));
    const float scaleWhenLeft = t->LocalScale().x;
    Frames(10);
    EXPECT_FLOAT_EQ(t->LocalScale().x, scaleWhenLeft) << "walk does not touch the scale";
}

TEST_F(AnimatorTest, EventsFireOncePerLoopAtTheirTime)
{
    Make();
    // Step sits halfway through the 32-tick loop, hence 16 and then every 32. Entering the state
    // happens before any frame runs, and its event is sent by the first step, which is why
    // LoopStart begins at 1 and not 0. Frame 128 lands exactly on the start of the fifth loop.
    Frames(128); // four loops of 0.5 s
    EXPECT_EQ(recorder->Frames("Step"), (std::vector<std::uint64_t>{16, 48, 80, 112}));
    // An event at 0 fires on entering the state and at each loop's start.
    EXPECT_EQ(recorder->Frames("LoopStart"), (std::vector<std::uint64_t>{1, 32, 64, 96, 128}));
}

TEST_F(AnimatorTest, OneLongStepFiresEveryEventItPasses)
{
    Make();
    // Steps the animator directly, without a frame of the loop. In 1.3 s it passes Step at 0.25,
    // 0.75 and 1.25 and LoopStart at 0, 0.5 and 1.0, three each, and ends at 1.3 / 0.5 = 2.6
    // loops.
    animator->Advance(1.3f); // loops 0, 1 and most of 2
    EXPECT_EQ(recorder->Frames("Step").size(), 3u);
    EXPECT_EQ(recorder->Frames("LoopStart").size(), 3u);
    EXPECT_NEAR(animator->NormalizedTime(), 2.6f, 1e-5f);
}

TEST_F(AnimatorTest, SpeedParameterAndAnimatorSpeedScaleTheState)
{
    Make();
    animator->SetFloat("Speed", 2.0f);
    Frames(64);
    // At double speed a loop takes 16 ticks, so Step comes at 8 and then every 16.
    EXPECT_EQ(recorder->Frames("Step"), (std::vector<std::uint64_t>{8, 24, 40, 56}));

    animator->SetFloat("Speed", 0.0f);
    // A speed of 0 freezes the pose and the time but leaves the state in place, so it can go on
    // from the same point.
    const std::string frozen = SpriteName();
    const float at = animator->NormalizedTime();
    Frames(30);
    EXPECT_EQ(SpriteName(), frozen);
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), at);

    animator->SetFloat("Speed", 1.0f);
    animator->SetSpeed(0.5f);
    Frames(16);
    // Half speed for 16 ticks covers 8 ticks of clip time, a quarter of the 32-tick loop. The info
    // then reports the animator's own speed as part of the state's.
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), at + 0.5f * 16.0f / 32.0f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().speed, 0.5f);
}

TEST(AnimationClipTest, FrameAndClipTimeStayInsideTheClipForAnyTime)
{
    AnimTest::AddFixtureSprites();
    auto& sprites = Engine::Render::RenderSystem::Sprites();
    AnimationClip clip;
    clip.frames = {sprites.Find("test/walk_0"), sprites.Find("test/walk_1"), sprites.Find("test/walk_2")};
    // The fastest rate and the longest clip the loader allows, with only three frames: at 3600 s
    // the computed frame would be 3.6 million, so the result has to be held at the last index, 2.
    // A time of 0.0015 gives 1.5 and is cut down to frame 1.
    clip.frameRate = 1000.0f;
    clip.length = 3600.0f;
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float time;
        int frame;
    };
    // Times whose frame number is far beyond an int, or no number at all.
    const Case cases[] = {{0.0015f, 1},
                          {3600.0f, 2},
                          {3.0e38f, 2},
                          {inf, 2},
                          {-inf, 0},
                          {-3.0e38f, 0},
                          {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(clip.FrameAt(c.time), c.frame) << c.time;
    }
    EXPECT_FLOAT_EQ(clip.ClipTime(std::numeric_limits<double>::infinity()), 3600.0f);
    // Infinity has no place within a loop, so a looping clip answers 0, where one that plays once
    // holds its end. A time that is not a number gives 0.
    clip.loop = true;
    EXPECT_FLOAT_EQ(clip.ClipTime(std::numeric_limits<double>::infinity()), 0.0f);
    EXPECT_FLOAT_EQ(clip.ClipTime(std::numeric_limits<double>::quiet_NaN()), 0.0f);
}

TEST_F(AnimatorTest, AHugeSpeedParameterKeepsTheStateTimeFinite)
{
    Make();
    // Times a long frame, this overflows a float.
    animator->SetFloat("Speed", 3.0e38f);
    // 3.0e38 * 3 is 9e38, while the largest float is about 3.4e38.
    animator->Advance(3.0f);
    EXPECT_TRUE(std::isfinite(animator->NormalizedTime())) << animator->NormalizedTime();
    EXPECT_THAT(SpriteName(), ::testing::StartsWith("test/walk_"));
    animator->SetFloat("Speed", 1.0f);
    const std::string before = SpriteName();
    // Being finite is not enough: a huge state time would absorb small steps and the walk would
    // stand still. Eight ticks have to move it on by a sprite.
    Frames(8); // one frame of the 8 per second walk
    EXPECT_NE(SpriteName(), before) << "the state still plays afterwards";
}

TEST_F(AnimatorTest, ATinyFastLoopCountsMoreLoopsThanAnIntWithoutLosingItsEvents)
{
    // A minimal controller with one state and no default state named. The length of 1 ms and the
    // speed of 1000 are chosen for the number of loops they give in one step.
    const auto fast =
        AnimatorController::FromJson(nlohmann::json::parse(R"({"clips": {"c": {"loop": true, "length": 0.001,
                                              "events": [{"time": 0, "function": "Step"}]}},
                                  "states": [{"name": "S", "clip": "c", "speed": 1000}]})"),
                                     "fast.json");
    object = GameObject::Create("fast");
    recorder = object->AddComponent<EventRecorder>(std::initializer_list<const char*>{"Step"});
    animator = object->AddComponent<Animator>(fast);
    // 3000 s at 1000x over a 1 ms clip: three billion loops in one step.
    animator->Advance(3000.0f);
    // An int ends near 2.1 billion, so a loop count of three billion kept in one would overflow.
    const std::size_t fired = recorder->Frames("Step").size();
    EXPECT_GT(fired, 0u);
    EXPECT_LE(fired, 65u) << "a single step walks a bounded number of loops";
    animator->Advance(3000.0f);
    // The second step starts from a loop count that is already beyond an int, which shows that the
    // count goes on correctly from there.
    EXPECT_GT(recorder->Frames("Step").size(), fired) << "and the next step fires again";
}

TEST_F(AnimatorTest, UnscaledAnimatorsPlayWhileTheGameIsPaused)
{
    // Make replaces the members each time, so the first animator is saved before the second is
    // made.
    Make("game");
    Animator* game = animator;
    Make("ui");
    Animator* ui = animator;
    ui->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    Engine::Time::Clock::SetTimeScale(0.0f);
    Frames(16);
    EXPECT_FLOAT_EQ(game->NormalizedTime(), 0.0f);
    // Sixteen ticks of the 32-tick walk, counted in unscaled time.
    EXPECT_FLOAT_EQ(ui->NormalizedTime(), 0.5f);
    // The time scale is global to the clock, so it is put back. The checks above are EXPECT and
    // not ASSERT, so this line is reached even when one of them fails.
    Engine::Time::Clock::SetTimeScale(1.0f);
}

TEST_F(AnimatorTest, StateChangesInTheAnimatePhaseShowInTheSameFrame)
{
    Make();
    auto* probe = object->AddComponent<SameFrameProbe>();
    probe->animator = animator;
    probe->sprite = sprite;
    // Two frames are less than the 8 ticks of a sprite, so the object still shows its first walk
    // sprite and the change can only come from the trigger.
    Frames(2);
    probe->fire = true;
    Frames(1);
    // The trigger is set in Update and the result read in LateUpdate, so the animators have to run
    // between the two.
    EXPECT_EQ(probe->seenInLateUpdate, "test/defeat_0");
}

TEST_F(AnimatorTest, AnEventMayPutTheObjectAway)
{
    Make();
    GameObject* self = object;
    // Deactivates the object from inside its own animator's step, while events are being sent. The
    // step has to cope with the animator being disabled before it returns.
    recorder->reactions["Defeated"] = [self] { self->SetActive(false); };
    animator->SetTrigger("Defeat");
    // The event comes in frame 17; the three frames after it show that it is not sent again.
    Frames(20);
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_EQ(recorder->Frames("Defeated").size(), 1u);
    // An animator on an inactive object is taken out of the system, and registers again when the
    // object comes back.
    EXPECT_EQ(AnimatorSystem::Count(), 0u);

    // Back from the pool: a fresh start in the default state.
    object->SetActive(true);
    EXPECT_TRUE(animator->IsInState("Walk"));
    EXPECT_EQ(SpriteName(), "test/walk_0");
    EXPECT_EQ(AnimatorSystem::Count(), 1u);
}

TEST_F(AnimatorTest, ReenablingStartsOverUnlessTheStateIsKept)
{
    Make();
    animator->SetBool("Is Charging", true);
    Frames(1);
    // Without the keep setting, going inactive and back resets the parameters along with the
    // state, so Charge is not entered again by a leftover bool.
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_TRUE(animator->IsInState("Walk"));
    EXPECT_FALSE(animator->GetBool("Is Charging"));

    animator->SetKeepStateOnDisable(true);
    animator->SetBool("Is Charging", true);
    // The first of the five frames takes the transition, so Charge itself has advanced 4 ticks.
    // The five frames while disabled must add nothing.
    Frames(5);
    animator->SetEnabled(false);
    Frames(5);
    animator->SetEnabled(true);
    EXPECT_TRUE(animator->IsInState("Charge"));
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 4.0f / 32.0f) << "a disabled animator does not advance";
}

TEST_F(AnimatorTest, PlayJumpsToAStateAtANormalisedTime)
{
    Make();
    animator->Play("Charge", 0.5f);
    EXPECT_TRUE(animator->IsInState("Charge"));
    // No frame has run since Play, so the pose at half the loop, a scale of 1.5, was written by
    // the call itself.
    EXPECT_NEAR(object->GetTransform()->LocalScale().x, 1.5f, 1e-5f) << "the pose is written at once";
    Frames(8);
    animator->Play("Charge");
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.0f) << "playing the current state restarts it";

    LogCapture log;
    // A state that does not exist only gives a warning, and the current state goes on.
    animator->Play("Fly");
    EXPECT_TRUE(animator->IsInState("Charge"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no state with hash"));
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersWarnAndChangeNothing)
{
    Make();
    LogCapture log;
    animator->SetBool("Is Flying", true);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "has no parameter with hash"));
    // The types have to match exactly: a float is not converted to a bool, nor a float parameter
    // treated as a trigger. The warning names the parameter, both types and the object, here the
    // default name from Make.
    animator->SetFloat("Is Charging", 1.0f);
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "parameter 'Is Charging' of the animator on 'hero' is a bool, not a float"));
    animator->SetTrigger("Speed");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "is a float, not a trigger"));
    EXPECT_FALSE(animator->GetBool("Is Charging"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 1.0f);
    EXPECT_FALSE(animator->HasParameter(Animator::StringToHash("Is Flying")));
    EXPECT_TRUE(animator->HasParameter(Animator::StringToHash("Hits")));
    // Runs two more frames, so that a parameter changed by mistake would have the chance to cause
    // a transition.
    Frames(2);
    EXPECT_TRUE(animator->IsInState("Walk"));
}

TEST_F(AnimatorTest, AnEventNobodyAnswersIsReportedOnce)
{
    // Reports are once per file, clip and event for the process; a file name
    // of its own keeps this test independent of the others.
    static int run = 0;
    // The counter gives a new name on each run as well, so the test still works when it is
    // repeated within one process.
    const std::string origin = "mute-" + std::to_string(++run) + ".json";
    const auto mute =
        AnimatorController::FromJson(nlohmann::json::parse(R"({"clips": {"tick": {"loop": true, "length": 0.25,
                                              "events": [{"time": 0.125, "function": "Tick"}]}},
                                  "states": [{"name": "Ticking", "clip": "tick"}]})"),
                                     origin);
    LogCapture log;
    for (int i = 0; i < 3; ++i) {
        GameObject::Create("mute")->AddComponent<Animator>(mute);
    }
    Frames(40);
    int reports = 0;
    for (const auto& e : log.Entries()) {
        // The message has to begin with this text, and the origin in it leaves out reports from
        // other controllers.
        if (e.level == LogLevel::Warning && e.message.find("Animation event 'Tick' of clip 'tick' in " + origin) == 0) {
            ++reports;
        }
    }
    EXPECT_EQ(reports, 1) << "three animators, six events, one report";
}

TEST_F(AnimatorTest, AnimatorWithoutSpriteRendererStillRunsItsCurves)
{
    GameObject* o = GameObject::Create("bare");
    auto* a = o->AddComponent<Animator>(controller);
    // Keeps Charge from being left again during the frames below.
    a->SetBool("Is Charging", true);
    a->Play("Charge");
    Frames(16);
    EXPECT_NEAR(o->GetTransform()->LocalScale().x, 1.5f, 1e-5f);
    a->Play("Revive");
    Frames(4); // colour curves have nothing to write to, and that is fine
    EXPECT_TRUE(a->IsInState("Revive"));
}

TEST_F(AnimatorTest, ACrowdSharingOneControllerEachShowsItsOwnTimesPose)
{
    // More ages than the controller keeps samples for, several animators per
    // age: shared samples must never hand one animator another's pose.
    constexpr int AGES = 150;
    constexpr int PER_AGE = 3;
    struct Walker {
        GameObject* object;
        Animator* animator;
    };
    std::vector<Walker> crowd;
    for (int age = 0; age < AGES; ++age) {
        for (int k = 0; k < PER_AGE; ++k) {
            GameObject* o = GameObject::Create("walker");
            auto* a = o->AddComponent<Animator>(controller);
            a->SetBool("Is Charging", true);
            a->Play("Charge");
            crowd.push_back({o, a});
        }
        Frames(1);
    }
    // From the state's name to its index, from there to its clip index, and then to the clip.
    const AnimationClip& charge =
        controller->Clips()[static_cast<std::size_t>(controller->States()[static_cast<std::size_t>(
                                                         controller->FindState(AnimatorHash::Of("Charge")))]
                                                         .clip)];
    // Without curves the loops below would compare nothing and pass.
    ASSERT_FALSE(charge.curves.empty());
    int differentScales = 0;
    const float firstScale = crowd.front().object->GetTransform()->LocalScale().x;
    for (const Walker& w : crowd) {
        ASSERT_TRUE(w.animator->IsInState("Charge"));
        const Transform* tr = w.object->GetTransform();
        // What this animator's own clip gives at its own state time, worked out afresh.
        const AnimatorStateInfo info = w.animator->GetCurrentAnimatorStateInfo();
        // The normalised time counts whole loops as well, so it is turned back into seconds and
        // ClipTime brings it into the clip's range.
        const float clipTime = charge.ClipTime(static_cast<double>(info.normalizedTime) * info.length);
        for (const PropertyCurve& pc : charge.curves) {
            const float expected = pc.curve.Evaluate(clipTime);
            if (pc.property == AnimatedProperty::ScaleX) {
                EXPECT_NEAR(tr->LocalScale().x, expected, 1e-4f);
            } else if (pc.property == AnimatedProperty::Rotation) {
                // Rotation is in degrees and reaches far larger values than the scale, so its
                // tolerance is wider.
                EXPECT_NEAR(tr->LocalRotation(), expected, 1e-2f);
            }
        }
        differentScales += tr->LocalScale().x != firstScale ? 1 : 0;
    }
    // The ages really differ, so the poses compared are not all one.
    EXPECT_GT(differentScales, AGES);
    // Walkers of one age show bit for bit the same pose.
    for (std::size_t i = 0; i + 1 < crowd.size(); i += PER_AGE) {
        // Exact equality is intended here. The first walker of each age is compared with the
        // second by scale and with the third by rotation, so all three are covered.
        EXPECT_EQ(crowd[i].object->GetTransform()->LocalScale().x,
                  crowd[i + 1].object->GetTransform()->LocalScale().x);
        EXPECT_EQ(crowd[i].object->GetTransform()->LocalRotation(),
                  crowd[i + 2].object->GetTransform()->LocalRotation());
    }
}
