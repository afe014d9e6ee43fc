/*
 * Checks how a particle system emits, ages, moves, pauses and stops, by stepping the frame loop
 * and reading the live particles. The tests start from the Quiet settings, change the fields in
 * question, create an emitter and advance it in ticks of 1/64 s. That step is exact in binary, so
 * expected counts follow from tick arithmetic: tick k covers the time from (k - 1)/64 s up to, but
 * not including, k/64 s. A particle is born at age zero and first ages and moves in the next tick,
 * which is why many frame counts are one higher than the span they measure.
 */
#include "ParticleTestSupport.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystemRegistry.h"
#include "engine/time/Clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

using namespace Engine::Particles;
using namespace Engine::Core;
using ParticleTest::DT;
using ParticleTest::Emitter;
using ParticleTest::Frames;
using ParticleTest::Quiet;

namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    // Several tests leave their emitters undestroyed, so the loop is reset on both sides of a
    // test. The registry count in the pool test only holds when no earlier emitter is left.
    void SetUp() override { FrameLoop::Reset(); }
    void TearDown() override { FrameLoop::Reset(); }
};

} // namespace

TEST_F(ParticleSystemTest, ABurstEmitsExactlyItsCount)
{
    // A burst is written as start time, count, cycles and interval between cycles. Quiet's 10 s
    // lifetime outlasts the run, so the live count equals the number emitted.
    struct Case {
        ParticleBurst burst;
        int maxParticles;
        int expected;
    };
    const Case cases[] = {
        {{0.0f, MinMaxRange(12.0f), 1, 0.01f}, 1000, 12}, {{0.0f, MinMaxRange(1.0f), 1, 0.01f}, 1000, 1},
        {{0.0f, MinMaxRange(5.0f), 3, 0.25f}, 1000, 15}, // three cycles, 0.25 s apart
        {{0.0f, MinMaxRange(50.0f), 1, 0.01f}, 20, 20}, // capped
        {{0.5f, MinMaxRange(7.0f), 1, 0.01f}, 1000, 7}, // later in the cycle
        {{0.0f, MinMaxRange(0.0f), 1, 0.01f}, 1000, 0},
    };
    for (const Case& c : cases) {
        ParticleSystemSettings s = Quiet();
        s.bursts = {c.burst};
        s.maxParticles = c.maxParticles;
        ParticleSystem* ps = Emitter(s);
        Frames(64); // the whole 1 s cycle
        EXPECT_EQ(ps->ParticleCount(), c.expected) << "count " << c.burst.count.min << " x " << c.burst.cycles;
        // The object goes before the next case starts, so emitters don't pile up across cases. ps
        // must not be used after this.
        DestroyImmediate(ps->GetGameObject());
    }
}

TEST_F(ParticleSystemTest, BurstsFireWhenTheirTimeComes)
{
    ParticleSystemSettings s = Quiet();
    s.bursts = {{0.0f, MinMaxRange(3.0f), 1, 0.01f}, {0.25f, MinMaxRange(4.0f), 2, 0.25f}};
    ParticleSystem* ps = Emitter(s);
    EXPECT_EQ(ps->ParticleCount(), 0) << "nothing before the first step";
    std::vector<int> counts;
    // counts[i] holds the total after tick i + 1. The second burst is due at 0.25 s = 16/64, which
    // opens tick 17, hence the jump to 7 at counts[16]. Its second cycle at 0.5 s = 32/64 opens
    // tick 33, hence 11 at counts[32].
    for (int tick = 1; tick <= 40; ++tick) {
        Frames(1);
        counts.push_back(ps->ParticleCount());
    }
    EXPECT_EQ(counts[0], 3) << "the burst at 0 fires in the first step";
    EXPECT_EQ(counts[15], 3) << "tick 16 covers up to 0.25 s, exclusive";
    EXPECT_EQ(counts[16], 7);
    EXPECT_EQ(counts[31], 7);
    EXPECT_EQ(counts[32], 11);
    EXPECT_EQ(counts[39], 11);
}

TEST_F(ParticleSystemTest, RandomBurstCountsStayInTheirRange)
{
    ParticleSystemSettings s = Quiet();
    s.bursts = {{0.0f, MinMaxRange(2.0f, 4.0f), 1, 0.01f}};
    // Indexed by particle count, so five slots cover 0 to 4. The ASSERTs below leave the test on a
    // count outside 2 to 4, before it could index past the end.
    std::vector<bool> seen(5, false);
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        s.randomSeed = seed;
        ParticleSystem* ps = Emitter(s);
        Frames(1);
        ASSERT_GE(ps->ParticleCount(), 2);
        ASSERT_LE(ps->ParticleCount(), 4);
        seen[static_cast<std::size_t>(ps->ParticleCount())] = true;
        DestroyImmediate(ps->GetGameObject());
    }
    EXPECT_TRUE(seen[2] && seen[3] && seen[4]) << "both ends of the range come up";
}

TEST_F(ParticleSystemTest, RateOverTimeEmitsItsShare)
{
    ParticleSystemSettings s = Quiet();
    s.rateOverTime = 10.0f;
    // Without looping, emission would end with the 1 s duration and the second check would stay at
    // 10. Each tick owes 10/64 = 0.156 of a particle, so whole ones appear only because the
    // fraction is carried: 64 ticks give 10 and 96 give 15.
    s.looping = true;
    ParticleSystem* ps = Emitter(s);
    Frames(64);
    EXPECT_EQ(ps->ParticleCount(), 10);
    Frames(32);
    EXPECT_EQ(ps->ParticleCount(), 15) << "the remainder carries across the loop";
}

TEST_F(ParticleSystemTest, AnOverwhelmingRateFillsTheSystemAndNoMore)
{
    // Set in code, past what the loader allows: rate x frame is far beyond an int.
    ParticleSystemSettings s = Quiet();
    // One tick owes about 1.6e28 particles. The amount has to be limited to the free room before
    // it becomes an integer, since converting an out-of-range float to int is undefined in C++.
    s.rateOverTime = 1.0e30f;
    s.maxParticles = 10;
    s.looping = true;
    ParticleSystem* ps = Emitter(s);
    Frames(1);
    EXPECT_EQ(ps->ParticleCount(), 10);
    // Emptying the system makes room again, so the next tick has to work from whatever remainder
    // the overfull tick left. A carry that had turned infinite or NaN could show up here.
    ps->Clear();
    Frames(1);
    EXPECT_EQ(ps->ParticleCount(), 10) << "the carried remainder stays usable";
}

TEST_F(ParticleSystemTest, EveryCycleOfAManyCycleBurstFiresOnce)
{
    struct Case {
        ParticleBurst burst;
        int minExpected;
        int maxExpected;
    };
    // At 1e-4 s apart, about 156 cycles fall in one tick, so a cycle lost or doubled at a tick
    // border would shift the total. The second case draws 1 or 2 for each of 1000 cycles, hence a
    // range. In the last one, cycles at 0, 0.25, 0.5 and 0.75 s fit and the one at 1 s is outside:
    // 4 x 3 = 12.
    const Case cases[] = {
        // 5000 cycles in half a second: many per frame, each in exactly one frame.
        {{0.0f, MinMaxRange(1.0f), 5000, 1e-4f}, 5000, 5000},
        {{0.1f, MinMaxRange(1.0f, 2.0f), 1000, 5e-4f}, 1000, 2000},
        // Set in code: two billion cycles, of which only the first falls in the duration.
        {{0.0f, MinMaxRange(1.0f), 2000000000, 1e30f}, 1, 1},
        {{0.0f, MinMaxRange(3.0f), 2000000000, 0.25f}, 12, 12},
    };
    for (const Case& c : cases) {
        ParticleSystemSettings s = Quiet();
        s.bursts = {c.burst};
        // Well above the largest expected total, so the cap can't hide surplus particles.
        s.maxParticles = 100000;
        ParticleSystem* ps = Emitter(s);
        Frames(70); // past the 1 s duration
        EXPECT_GE(ps->ParticleCount(), c.minExpected) << c.burst.cycles << " cycles";
        EXPECT_LE(ps->ParticleCount(), c.maxExpected) << c.burst.cycles << " cycles";
        DestroyImmediate(ps->GetGameObject());
    }
}

TEST_F(ParticleSystemTest, ParticlesDieAfterTheirLifetime)
{
    ParticleSystemSettings s = Quiet();
    s.startLifetime = 0.25f;
    s.bursts = {{0.0f, MinMaxRange(6.0f), 1, 0.01f}};
    ParticleSystem* ps = Emitter(s);
    Frames(16); // born in tick 1, 15 ticks old
    EXPECT_EQ(ps->ParticleCount(), 6);
    EXPECT_FLOAT_EQ(ps->Particles()[0].age, 15.0f / 64.0f);
    // This tick brings the age to 16/64 s, equal to the lifetime: a particle is removed on
    // reaching its lifetime, not after passing it.
    Frames(1);
    EXPECT_EQ(ps->ParticleCount(), 0) << "0.25 s old";

    // With a range, every particle is gone once the longest life is over.
    s.startLifetime = MinMaxRange(0.25f, 0.5f);
    s.bursts = {{0.0f, MinMaxRange(30.0f), 1, 0.01f}};
    ParticleSystem* ranged = Emitter(s);
    Frames(16);
    // At 15/64 s even the shortest possible life of 16/64 s isn't over, so this is the full burst.
    // After 16 more ticks the age is 31/64 s, and only lives drawn above that remain. One further
    // tick reaches the upper limit of 0.5 s.
    const int early = ranged->ParticleCount();
    EXPECT_GT(early, 0);
    for (const Particle& p : ranged->Particles()) {
        EXPECT_GE(p.lifetime, 0.25f);
        EXPECT_LE(p.lifetime, 0.5f);
    }
    Frames(16);
    EXPECT_LT(ranged->ParticleCount(), early);
    Frames(1);
    EXPECT_EQ(ranged->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, StopLetsParticlesDieThenIsPlayingTurnsFalse)
{
    ParticleSystemSettings s = Quiet();
    s.looping = true;
    s.rateOverTime = 32.0f;
    // 32 ticks of life. At 32 a second a particle appears every second tick, the last one in tick
    // 64, just before Stop. It is therefore still alive 31 ticks later and gone after the 32nd.
    s.startLifetime = 0.5f;
    ParticleSystem* ps = Emitter(s);
    Frames(64);
    ASSERT_GT(ps->ParticleCount(), 0);
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_TRUE(ps->IsEmitting());

    ps->Stop();
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_TRUE(ps->IsPlaying()) << "particles are still alive";
    // Falls along with the count, so a single birth after Stop is noticed even when the total is
    // still below where it began.
    int last = ps->ParticleCount();
    for (int tick = 0; tick < 31; ++tick) {
        Frames(1);
        EXPECT_LE(ps->ParticleCount(), last) << "nothing new after Stop";
        last = ps->ParticleCount();
    }
    EXPECT_GT(ps->ParticleCount(), 0) << "the youngest is 31 ticks old";
    EXPECT_TRUE(ps->IsPlaying());
    Frames(1);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_TRUE(ps->IsStopped());

    // Playing again starts a new run.
    ps->Play();
    Frames(8);
    EXPECT_EQ(ps->ParticleCount(), 4) << "32 a second for 1/8 s";
    // Unlike the plain Stop above, this drops the living particles at once, so the system stops
    // playing without another frame.
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsPlaying());
}

TEST_F(ParticleSystemTest, AOneShotSystemStopsEmittingAtTheEndOfItsDuration)
{
    ParticleSystemSettings s = Quiet();
    s.duration = 0.5f;
    s.rateOverTime = 16.0f;
    // 16 ticks of life. The rate gives a particle every fourth tick, the last in tick 32 as the
    // duration ends, so the system has to stay alive for 16 more ticks.
    s.startLifetime = 0.25f;
    ParticleSystem* ps = Emitter(s);
    Frames(31);
    EXPECT_TRUE(ps->IsEmitting());
    Frames(1);
    EXPECT_FALSE(ps->IsEmitting()) << "0.5 s";
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_TRUE(ps->IsAlive());
    Frames(16);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, ClearRemovesParticlesButKeepsEmitting)
{
    ParticleSystemSettings s = Quiet();
    s.looping = true;
    // One particle per tick, which makes the count equal to the ticks run since the last Clear.
    s.rateOverTime = 64.0f;
    ParticleSystem* ps = Emitter(s);
    Frames(10);
    ps->Clear();
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_TRUE(ps->IsEmitting());
    Frames(1);
    EXPECT_EQ(ps->ParticleCount(), 1);
}

TEST_F(ParticleSystemTest, PauseFreezesAndPlayResumes)
{
    ParticleSystemSettings s = Quiet();
    s.rateOverTime = 64.0f;
    // The particles need to be moving, or an unchanged position would say nothing about the pause.
    s.startSpeed = 1.0f;
    ParticleSystem* ps = Emitter(s);
    Frames(4);
    ps->Pause();
    // A copy, so that it keeps the value from before the pause while the system goes on.
    const Vector2 at = ps->Particles()[0].position;
    Frames(10);
    EXPECT_TRUE(ps->IsPaused());
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_EQ(ps->ParticleCount(), 4);
    EXPECT_EQ(ps->Particles()[0].position, at);
    // Play has two outcomes: after Pause it carries on at the held time, 4/64 s, with its
    // particles, while after a stop it begins a new run.
    ps->Play();
    EXPECT_FLOAT_EQ(ps->Time(), 4.0f / 64.0f) << "resumed, not restarted";
    Frames(1);
    EXPECT_EQ(ps->ParticleCount(), 5);
}

TEST_F(ParticleSystemTest, StartDelayHoldsTheFirstBurst)
{
    ParticleSystemSettings s = Quiet();
    s.startDelay = 0.25f;
    s.bursts = {{0.0f, MinMaxRange(5.0f), 1, 0.01f}};
    ParticleSystem* ps = Emitter(s);
    // The delay shifts the burst from tick 1 to tick 17, the first tick that starts at 0.25 s.
    Frames(16);
    EXPECT_EQ(ps->ParticleCount(), 0);
    Frames(1);
    EXPECT_EQ(ps->ParticleCount(), 5);
}

TEST_F(ParticleSystemTest, TheSameSeedReplaysTheSameEffect)
{
    ParticleSystemSettings s = Quiet();
    s.shape.type = ParticleShapeType::Circle;
    s.shape.radius = 2.0f;
    s.startSpeed = MinMaxRange(1.0f, 3.0f);
    s.startLifetime = MinMaxRange(0.5f, 2.0f);
    s.rateOverTime = 40.0f;
    s.gravity = {0, -3};
    s.randomSeed = 42u;
    // Captures the settings by reference, so changes made to the seed between calls take effect.
    // The particles are copied out before the object that holds the system is destroyed.
    auto run = [&s] {
        ParticleSystem* ps = Emitter(s);
        Frames(50);
        std::vector<Particle> out = ps->Particles();
        DestroyImmediate(ps->GetGameObject());
        return out;
    };
    const auto same = [](const std::vector<Particle>& a, const std::vector<Particle>& b) {
        // Comparing sizes first keeps the shared index within both lists.
        if (a.size() != b.size()) {
            return false;
        }
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!(a[i].position == b[i].position) || !(a[i].velocity == b[i].velocity) ||
                a[i].lifetime != b[i].lifetime) {
                return false;
            }
        }
        return true;
    };
    const auto first = run();
    const auto second = run();
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(same(first, second));
    s.randomSeed = 43u;
    EXPECT_FALSE(same(first, run())) << "another seed, another effect";

    // Without a fixed seed each Play draws one from the game's generator, so
    // seeding that generator makes the whole run repeatable.
    s.randomSeed.reset();
    Random::InitState(99);
    // These two runs draw successive seeds from the generator. Seeding it with 99 again rewinds
    // it, so the third run gets the first run's seed. Any other draw between InitState and run()
    // would shift the sequence and break the match.
    const auto fromGame = run();
    const auto fromGameAgain = run();
    Random::InitState(99);
    EXPECT_TRUE(same(fromGame, run()));
    EXPECT_FALSE(same(fromGame, fromGameAgain)) << "two Plays draw two seeds";
}

TEST_F(ParticleSystemTest, GravityAndDragMoveParticles)
{
    ParticleSystemSettings s = Quiet();
    s.bursts = {{0.0f, MinMaxRange(1.0f), 1, 0.01f}};
    s.gravity = {0, -8};
    ParticleSystem* ps = Emitter(s);
    // Velocity is updated before position, so the fall is slightly longer than the continuous 4
    // units: 8 x 64 x 65 / (2 x 4096) = 4.0625.
    Frames(65); // born in the first tick, then 64 ticks of fall
    const Particle& p = ps->Particles()[0];
    EXPECT_NEAR(p.velocity.y, -8.0f, 1e-4f);
    // Stepped: y = -g dt^2 n (n + 1) / 2 for n steps.
    EXPECT_NEAR(p.position.y, -8.0f * DT * DT * 64.0f * 65.0f / 2.0f, 1e-3f);
    EXPECT_FLOAT_EQ(p.position.x, 0.0f);

    ParticleSystemSettings d = Quiet();
    d.bursts = {{0.0f, MinMaxRange(1.0f), 1, 0.01f}};
    // An edge of zero length emits from a single point straight up, so the whole speed is in
    // velocity.y.
    d.shape.type = ParticleShapeType::Edge;
    d.shape.length = 0.0f;
    d.startSpeed = 4.0f;
    d.drag = 2.0f;
    ParticleSystem* slowed = Emitter(d);
    Frames(33);
    // Each tick multiplies the velocity by 1 - 2/64 = 0.96875. After 32 ticks, 4 has dropped to
    // about 1.45.
    EXPECT_NEAR(slowed->Particles()[0].velocity.y, 4.0f * std::pow(1.0f - 2.0f * DT, 32.0f), 1e-4f);
}

TEST_F(ParticleSystemTest, ShapesPlaceAndAimParticles)
{
    struct Case {
        const char* name;
        ParticleShape shape;
        std::function<bool(const Particle&)> holds;
        // Over all particles: the shape is filled, not just respected.
        std::function<bool(const std::vector<Particle>&)> spreads;
    };
    // The returned lambda holds its own copy of f, because the argument is gone by the time the
    // cases are run.
    const auto anyOf = [](std::function<bool(const Particle&)> f) {
        return [f](const std::vector<Particle>& all) { return std::any_of(all.begin(), all.end(), f); };
    };
    ParticleShape point;
    ParticleShape rim;
    rim.type = ParticleShapeType::Circle;
    rim.radius = 2.0f;
    // Thickness 0 puts particles on the circle itself, while the 1 used for the disc fills it to
    // the centre.
    rim.radiusThickness = 0.0f;
    ParticleShape disc = rim;
    disc.radiusThickness = 1.0f;
    ParticleShape cone;
    cone.type = ParticleShapeType::Cone;
    cone.angle = 30.0f;
    cone.radius = 0.0f;
    ParticleShape edge;
    edge.type = ParticleShapeType::Edge;
    edge.length = 4.0f;
    ParticleShape turned = edge;
    turned.rotation = 90.0f;
    turned.offset = {1, 1};
    // The start speed is 1, so velocity doubles as the direction of aim.
    const auto unit = [](Vector2 v) { return std::fabs(v.Magnitude() - 1.0f) < 1e-4f; };
    const Case cases[] = {
        {"point", point, [&](const Particle& p) { return p.position == Vector2{} && unit(p.velocity); },
         anyOf([](const Particle& p) { return p.velocity.y < -0.9f; })},
        {"rim", rim,
         [&](const Particle& p) {
             // With radius 2, half the position is the outward unit vector, which the velocity has
             // to match.
             return std::fabs(p.position.Magnitude() - 2.0f) < 1e-4f &&
                 Vector2::Distance(p.position * 0.5f, p.velocity) < 1e-4f;
         },
         anyOf([](const Particle& p) { return p.position.x < -1.9f; })},
        {"disc", disc, [&](const Particle& p) { return p.position.Magnitude() <= 2.0f + 1e-4f && unit(p.velocity); },
         anyOf([](const Particle& p) { return p.position.Magnitude() < 0.5f; })},
        {"cone", cone,
         [&](const Particle& p) {
             // The angle is measured from the axis to the side, so y can't fall below cos 30 =
             // 0.866. Sideways speed reaches sin 30 = 0.5, which is why the spread check asks for
             // more than 0.45.
             return p.position == Vector2{} && unit(p.velocity) &&
                 p.velocity.y >= std::cos(30.0f * 3.14159265f / 180.0f) - 1e-4f;
         },
         anyOf([](const Particle& p) { return p.velocity.x > 0.45f; })},
        {"edge", edge,
         [&](const Particle& p) {
             return std::fabs(p.position.x) <= 2.0f && p.position.y == 0.0f && p.velocity == Vector2(0, 1);
         },
         anyOf([](const Particle& p) { return p.position.x > 1.8f; })},
        {"turned edge", turned,
         [&](const Particle& p) {
             // Rotation by 90 degrees turns the line upright and its aim from up to left. Centred
             // on (1, 1) with length 4, it runs from y = -1 to y = 3.
             return std::fabs(p.position.x - 1.0f) < 1e-4f && std::fabs(p.position.y - 1.0f) <= 2.0f + 1e-4f &&
                 Vector2::Distance(p.velocity, {-1, 0}) < 1e-4f;
         },
         anyOf([](const Particle& p) { return p.position.y < -0.8f; })},
    };
    for (const Case& c : cases) {
        ParticleSystemSettings s = Quiet();
        s.shape = c.shape;
        s.startSpeed = 1.0f;
        s.bursts = {{0.0f, MinMaxRange(200.0f), 1, 0.01f}};
        ParticleSystem* ps = Emitter(s);
        Frames(1); // born this step: still where the shape put them
        // Without this, an empty list would pass the per-particle check.
        ASSERT_EQ(ps->ParticleCount(), 200);
        int bad = 0;
        for (const Particle& p : ps->Particles()) {
            bad += c.holds(p) ? 0 : 1;
        }
        EXPECT_EQ(bad, 0) << c.name;
        EXPECT_TRUE(c.spreads(ps->Particles())) << c.name;
        DestroyImmediate(ps->GetGameObject());
    }
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayBehindLocalOnesFollow)
{
    for (const ParticleSimulationSpace space : {ParticleSimulationSpace::World, ParticleSimulationSpace::Local}) {
        ParticleSystemSettings s = Quiet();
        s.simulationSpace = space;
        s.shape.type = ParticleShapeType::Edge;
        s.shape.length = 0.0f;
        s.startSpeed = 1.0f;
        s.bursts = {{0.0f, MinMaxRange(1.0f), 1, 0.01f}};
        ParticleSystem* ps = Emitter(s);
        Transform* t = ps->GetTransform();
        // Placed after creation but before the first step: the birth has to use the transform as
        // it is in that tick.
        t->SetPosition({5, 0, 0});
        t->SetRotation(90.0f);
        Frames(1);
        // Copied, because the next frame updates the particles in place of these values.
        const Particle born = ps->Particles()[0];
        t->SetPosition({-5, 0, 0});
        Frames(1);
        const Particle later = ps->Particles()[0];
        if (space == ParticleSimulationSpace::World) {
            EXPECT_EQ(born.position, (Vector2{5, 0})) << "born at the emitter, in world units";
            EXPECT_NEAR(born.velocity.x, -1.0f, 1e-5f) << "local up turned by 90 degrees";
            EXPECT_NEAR(later.position.x, 5.0f - DT, 1e-5f) << "moving the emitter leaves it be";
        } else {
            EXPECT_EQ(born.position, (Vector2{0, 0})) << "kept relative to the emitter";
            EXPECT_EQ(born.velocity, (Vector2{0, 1}));
            EXPECT_NEAR(later.position.y, DT, 1e-6f);
        }
        DestroyImmediate(ps->GetGameObject());
    }
}

TEST_F(ParticleSystemTest, PlayStopAndClearReachChildSystems)
{
    ParticleSystemSettings s = Quiet();
    s.looping = true;
    s.rateOverTime = 64.0f;
    // Neither system may start by itself, so that the child's emission can only come from the
    // parent's Play.
    s.playOnAwake = false;
    ParticleSystem* parent = Emitter(s, "parent");
    ParticleSystem* child = Emitter(s, "child");
    child->GetTransform()->SetParent(parent->GetTransform());
    parent->Play();
    EXPECT_TRUE(child->IsEmitting());
    Frames(4);
    EXPECT_EQ(child->ParticleCount(), 4);
    parent->Clear();
    EXPECT_EQ(child->ParticleCount(), 0);
    parent->Stop();
    EXPECT_FALSE(child->IsEmitting());
    parent->Play(false);
    EXPECT_TRUE(parent->IsEmitting());
    EXPECT_FALSE(child->IsEmitting()) << "without children";
    Frames(2);
    // Emission is ended first, so the two particles from the last two ticks are all that keeps the
    // parent alive. Clearing them then makes IsAlive false.
    parent->Stop(false);
    EXPECT_TRUE(parent->IsAlive()) << "its own particles";
    parent->Clear(false);
    EXPECT_FALSE(parent->IsAlive());
    // Emit works on a stopped system too. The child's three particles count for the parent's
    // IsAlive unless children are left out.
    child->Emit(3);
    EXPECT_TRUE(parent->IsAlive()) << "a child still has particles";
    EXPECT_FALSE(parent->IsAlive(false));
}

TEST_F(ParticleSystemTest, APooledEffectComesBackFresh)
{
    ParticleSystemSettings s = Quiet();
    s.bursts = {{0.0f, MinMaxRange(9.0f), 1, 0.01f}};
    ParticleSystem* ps = Emitter(s);
    // Past the 1 s duration, yet the nine particles live for 10 s and are still there at
    // deactivation. If they survived the reuse, the count below would be 18.
    Frames(70);
    EXPECT_FALSE(ps->IsEmitting());
    ps->GetGameObject()->SetActive(false);
    EXPECT_EQ(ParticleSystemRegistry::Count(), 0u);
    Frames(5);
    // Taken from the pool: activated, moved, played.
    ps->GetGameObject()->SetActive(true);
    ps->GetTransform()->SetPosition({3, 3, 0});
    ps->Play();
    Frames(1);
    EXPECT_EQ(ps->ParticleCount(), 9) << "the old particles were dropped, the burst fired again";

    // Without play-on-awake an activation changes nothing by itself.
    s.playOnAwake = false;
    ParticleSystem* idle = Emitter(s);
    Frames(3);
    EXPECT_FALSE(idle->IsPlaying());
    EXPECT_EQ(idle->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, UnscaledSystemsRunWhileTheGameIsPaused)
{
    ParticleSystemSettings s = Quiet();
    s.looping = true;
    s.rateOverTime = 64.0f;
    ParticleSystem* game = Emitter(s);
    // Emitter takes the settings by value, so this affects only the second system.
    s.useUnscaledTime = true;
    ParticleSystem* ui = Emitter(s);
    Engine::Time::Clock::SetTimeScale(0.0f);
    Frames(8);
    // Restored before the checks. At scale 0 the scaled system got no time and emitted nothing,
    // while the unscaled one ran 8 ticks at one particle each.
    Engine::Time::Clock::SetTimeScale(1.0f);
    EXPECT_EQ(game->ParticleCount(), 0);
    EXPECT_EQ(ui->ParticleCount(), 8);
}
