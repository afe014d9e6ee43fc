/*
 * Checks how particle settings are read from JSON, how curves and gradients are evaluated over
 * life, and that a seeded effect repeats exactly. Good data is compared field by field after
 * loading. Bad data has to end in a LoadError whose text names the file, the path of the entry and
 * the rule it broke. The replay test ties the two halves together by playing the fixture that the
 * first test reads.
 */
#include "ParticleTestSupport.h"

#include "engine/core/LoadError.h"
#include "engine/particles/ColorGradient.h"
#include "engine/particles/ParticleCurve.h"
#include "engine/particles/ParticleSystemSettings.h"
#include "engine/render/Sprite.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>

using namespace Engine::Particles;
using Engine::Core::Color;
using nlohmann::json;

TEST(ParticleSettingsTest, TheFixtureLoads)
{
    // Called for its effect and not its result: the sprite has to exist before the file that
    // refers to test/dot is loaded.
    ParticleTest::Dot();
    const ParticleSystemSettings s = ParticleSystemSettings::LoadFile(ParticleTest::FixturePath("test_particles.json"));
    EXPECT_FLOAT_EQ(s.duration, 1.0f);
    EXPECT_FALSE(s.looping);
    EXPECT_FLOAT_EQ(s.startLifetime.min, 0.25f);
    EXPECT_FLOAT_EQ(s.startLifetime.max, 0.5f);
    EXPECT_EQ(s.startColor, Color::FromHex(0xffd060));
    EXPECT_EQ(s.startColorMax, Color::FromHex(0xff8020));
    EXPECT_EQ(s.gravity, (Engine::Core::Vector2{0, -4}));
    ASSERT_EQ(s.bursts.size(), 2u);
    EXPECT_FLOAT_EQ(s.bursts[1].count.min, 2.0f);
    EXPECT_FLOAT_EQ(s.bursts[1].count.max, 4.0f);
    EXPECT_EQ(s.bursts[1].cycles, 2);
    EXPECT_EQ(s.shape.type, ParticleShapeType::Cone);
    EXPECT_FLOAT_EQ(s.shape.angle, 30.0f);
    EXPECT_EQ(s.simulationSpace, ParticleSimulationSpace::World);
    EXPECT_EQ(s.maxParticles, 64);
    ASSERT_NE(s.sprite, nullptr);
    EXPECT_EQ(s.sprite->name, "test/dot");
    EXPECT_EQ(s.blend, Engine::Render::BlendMode::Additive);
    EXPECT_EQ(s.sortingOrder, 3);
    // The seed is optional, hence the check before it is read. The replay test below plays this
    // same file.
    ASSERT_TRUE(s.randomSeed.has_value());
    EXPECT_EQ(*s.randomSeed, 7u);
    EXPECT_FLOAT_EQ(s.sizeOverLifetime.Evaluate(0.25f), 0.75f);
    EXPECT_FLOAT_EQ(s.colorOverLifetime.Evaluate(0.75f).a, 0.5f);
}

TEST(ParticleSettingsTest, TheFixtureEffectPlaysTheSameEveryTime)
{
    ParticleTest::Dot();
    Engine::Core::FrameLoop::Reset();
    const auto settings = ParticleSystemSettings::Shared(ParticleTest::FixturePath("test_particles.json"));
    // A second request for the same path gives the very same object, which stays shared until
    // ClearShared().
    EXPECT_EQ(settings.get(), ParticleSystemSettings::Shared(ParticleTest::FixturePath("test_particles.json")).get());
    // One playthrough from a new emitter to its end, recorded as a flat list of numbers.
    auto run = [&] {
        ParticleSystem* ps = ParticleTest::Emitter(*settings);
        ParticleTest::Frames(1);
        EXPECT_EQ(ps->ParticleCount(), 12) << "the opening burst";
        std::vector<float> trace;
        // With 32 ticks to half a second, one second of emission and half a second of life take 96
        // ticks, so these 100 frames see the effect out.
        for (int i = 0; i < 100; ++i) {
            ParticleTest::Frames(1);
            // The count goes in ahead of the positions, so a run with more or fewer particles
            // differs at that point already.
            trace.push_back(static_cast<float>(ps->ParticleCount()));
            for (const Particle& p : ps->Particles()) {
                trace.push_back(p.position.x);
                trace.push_back(p.position.y);
            }
        }
        EXPECT_FALSE(ps->IsPlaying()) << "one second of emission, then half a second of life at most";
        // Removed at once, so the second run does not start beside the remains of the first.
        Engine::Core::DestroyImmediate(ps->GetGameObject());
        return trace;
    };
    // Compared without any tolerance: the same seed has to give the same floats, bit for bit in
    // effect.
    EXPECT_EQ(run(), run());
    // The cache outlives the test, so it is emptied for those that follow.
    ParticleSystemSettings::ClearShared();
    Engine::Core::FrameLoop::Reset();
}

TEST(ParticleSettingsTest, CurvesAndGradientsOverLife)
{
    const ParticleCurve fade = ParticleCurve::FromJson(json::parse("[[0, 1], [0.5, 1], [1, 0]]"), "fx.json", "size");
    EXPECT_FLOAT_EQ(fade.Evaluate(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(fade.Evaluate(0.5f), 1.0f);
    // Keys are pairs of time and value. 0.75 lies halfway between the keys at 0.5 and 1, so the
    // value is halfway from 1 to 0. Past the last key its value is held, as the next check shows
    // at 2.
    EXPECT_FLOAT_EQ(fade.Evaluate(0.75f), 0.5f);
    EXPECT_FLOAT_EQ(fade.Evaluate(2.0f), 0.0f);
    // A bare number is a curve that has the same value everywhere.
    EXPECT_FLOAT_EQ(ParticleCurve::FromJson(json(0.3), "fx.json", "size").Evaluate(0.9f), 0.3f);
    EXPECT_FLOAT_EQ(ParticleCurve().Evaluate(0.5f), 1.0f) << "no curve: no change";

    // Colours and alphas have separate key lists with times of their own, and each list is
    // evaluated by itself.
    const ColorGradient g = ColorGradient::FromJson(
        json::parse(R"({"colors": [[0, "#ff0000"], [1, "#0000ff"]], "alphas": [[0.5, 1], [1, 0]]})"), "fx.json",
        "colorOverLifetime");
    const Color mid = g.Evaluate(0.5f);
    EXPECT_FLOAT_EQ(mid.r, 0.5f);
    EXPECT_FLOAT_EQ(mid.b, 0.5f);
    EXPECT_FLOAT_EQ(mid.a, 1.0f);
    EXPECT_FLOAT_EQ(g.Evaluate(0.25f).a, 1.0f) << "held before the first alpha key";
    // Halfway between the alpha keys at 0.5 and 1, so halfway from 1 to 0.
    EXPECT_FLOAT_EQ(g.Evaluate(0.75f).a, 0.5f);
    // An empty gradient is white, which leaves a tinted colour as it was, just as an empty curve
    // gives 1.
    EXPECT_EQ(ColorGradient().Evaluate(0.3f), Color::White());
    // A single colour stands for the whole life, and its last two digits are the alpha.
    EXPECT_EQ(ColorGradient::FromJson(json("#00ff0080"), "fx.json", "c").Evaluate(0.7f),
              Color::FromHex(0x00ff0080, true));
}

TEST(ParticleSettingsTest, BadDataNamesTheFileAndTheEntry)
{
    ParticleTest::Dot();
    // The expected text only has to occur somewhere in the message, so a row may give just its
    // beginning or a fragment.
    struct Case {
        const char* text;
        const char* expected;
    };
    // Each row breaks one rule. 1e39 is beyond the largest float, about 3.4e38, and is refused
    // while being read, whereas 1e30 fits and has to be caught by the limit on the rate. A burst
    // at time 1 is refused when the duration is 1. The last row differs from a real field only in
    // one capital letter and must be reported, not ignored.
    const Case cases[] = {
        {R"({"sprite": "fx/nowhere"})", "fx/spark.json: sprite: unknown sprite \"fx/nowhere\""},
        {R"({"shape": {"type": "star"}})", "fx/spark.json: shape.type: \"star\" is not a shape"},
        {R"({"shape": {"type": "cone", "angle": 120}})", "fx/spark.json: shape.angle: must be within 0..90"},
        {R"({"bursts": [{"time": 0}]})", "fx/spark.json: bursts[0].count: is missing"},
        {R"({"duration": 1, "bursts": [{"time": 1, "count": 3}]})", "fx/spark.json: bursts[0].time: must be within"},
        {R"({"bursts": [{"count": 3, "cycles": 0}]})", "fx/spark.json: bursts[0].cycles: must be 1 or more"},
        // Limits that keep emission counts in int range and bursts quick to play.
        {R"({"duration": 1, "rateOverTime": 1e30, "maxParticles": 10})",
         "fx/spark.json: rateOverTime: must be from 0 to 100000 per second"},
        // Beyond float's range: refused as read, before it can become an infinity.
        {R"({"rateOverTime": 1e39})", "fx/spark.json: rateOverTime: is out of range"},
        {R"({"duration": 1, "bursts": [{"time": 0, "count": 1, "cycles": 2000000000, "interval": 1e30}]})",
         "fx/spark.json: bursts[0].cycles: must be at most 10000"},
        // 2^32 + 1 would read as 1 once narrowed to an int.
        {R"({"bursts": [{"count": 1, "cycles": 4294967297, "interval": 0.1}]})",
         "fx/spark.json: bursts[0].cycles: must be at most 10000"},
        {R"({"bursts": [{"count": 1, "cycles": 18446744073709551615, "interval": 0.1}]})",
         "fx/spark.json: bursts[0].cycles: must be at most 10000"},
        {R"({"bursts": [{"count": 1, "cycles": 2, "interval": 1e39}]})",
         "fx/spark.json: bursts[0].interval: is out of range"},
        {R"({"startLifetime": [2, 1]})", "fx/spark.json: startLifetime: the minimum is above the maximum"},
        {R"({"startSize": -1})", "fx/spark.json: startSize: must be 0 or more"},
        {R"({"startSpeed": "fast"})", "fx/spark.json: startSpeed: must be a number or [min, max]"},
        {R"({"startColor": "#ggg000"})", "fx/spark.json: startColor: a colour is"},
        {R"({"simulationSpace": "screen"})", "fx/spark.json: simulationSpace: \"screen\" is not local or world"},
        {R"({"blend": "multiply"})", "fx/spark.json: blend: \"multiply\" is not alpha or additive"},
        {R"({"maxParticles": -5})", "fx/spark.json: maxParticles: must be within"},
        {R"({"duration": 0})", "fx/spark.json: duration: must be above 0"},
        {R"({"sizeOverLifetime": [[0, 1], [2, 0]]})", "fx/spark.json: sizeOverLifetime[1]: t must be within 0..1"},
        // Numbers no float can hold, wherever a number is read.
        {R"({"sizeOverLifetime": [[0, 1], [1, -1e300]]})", "fx/spark.json: sizeOverLifetime[1]: is out of range"},
        {R"({"startSpeed": [0, 1e39]})", "fx/spark.json: startSpeed[1]: is out of range"},
        {R"({"startColor": [1, 1, 1e39]})", "fx/spark.json: startColor: a colour is"},
        {R"({"colorOverLifetime": {"alphas": [[0, 1], [1, 1e39]]}})", "is out of range"},
        {R"({"colorOverLifetime": {"alphas": [[0.5, 1], [0.2, 0]]}})",
         "fx/spark.json: colorOverLifetime.alphas[1]: keys must be in time order"},
        {R"({"gravity": -9.8})", "fx/spark.json: gravity: must be [x, y]"},
        {R"({"seed": -1})", "fx/spark.json: seed: must be a whole number"},
        {R"({"startLifeTime": 1})", "fx/spark.json: startLifeTime: unknown field"},
    };
    for (const Case& c : cases) {
        // Stays in place when nothing is thrown, so a failure then says that the bad text was
        // accepted.
        std::string message = "(loaded)";
        try {
            // Only LoadError is caught. The rows therefore have to be well-formed JSON, since a
            // parse error would escape and end the test.
            ParticleSystemSettings::FromJson(json::parse(c.text), "fx/spark.json");
        } catch (const Engine::Core::LoadError& e) {
            message = e.what();
        }
        EXPECT_THAT(message, ::testing::HasSubstr(c.expected)) << c.text;
    }
    EXPECT_NO_THROW(ParticleSystemSettings::FromJson(json::object(), "fx/spark.json")) << "every field is optional";
    // The limits are inclusive: the highest rate and the highest cycle count load together. The
    // cycles span 10000 * 0.0001 = 1 second.
    EXPECT_NO_THROW(ParticleSystemSettings::FromJson(
        json::parse(R"({"rateOverTime": 100000, "bursts": [{"count": 1, "cycles": 10000, "interval": 1e-4}]})"),
        "fx/spark.json"))
        << "the limits themselves load";
}
