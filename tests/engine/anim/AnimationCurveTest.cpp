/*
 * Checks animation curves as plain functions of time: interpolation by tangents, wrapping outside
 * the keys, editing of keys and the reading of curves from JSON. Curves come either from
 * constructors or through Parse, which gives errors a fixed file name and path so that the
 * expected messages can be spelled out. Nothing here needs a frame loop or a game object.
 */
#include "engine/anim/AnimationCurve.h"
#include "engine/core/LoadError.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

using namespace Engine::Anim;
using nlohmann::json;

namespace {

AnimationCurve Parse(const char* text) { return AnimationCurve::FromJson(json::parse(text), "curve.json", "curve"); }

std::string LoadErrorOf(const char* text)
{
    // Turns the outcome into text. A curve that loads gives a marker that matches none of the
    // expected messages, so a missing error shows up as a mismatch.
    try {
        Parse(text);
    } catch (const Engine::Core::LoadError& e) {
        return e.what();
    }
    return "(no error)";
}

} // namespace

TEST(AnimationCurveTest, LinearKeysGiveLinearValues)
{
    // The first line has slope 2, so 2.75 gives 2 + 1.75 * 2 = 5.5. The second has two segments,
    // with slopes 10 and -3, so 2.5 gives 10 - 1.5 * 3 = 5.5; sampling both sides of the key at 1
    // shows that the right segment is picked.
    const AnimationCurve line = AnimationCurve::Linear(1.0f, 2.0f, 3.0f, 6.0f);
    const AnimationCurve fromJson = Parse(R"({"tangents": "linear", "keys": [[0, 0], [1, 10], [3, 4]]})");
    struct Case {
        const AnimationCurve* curve;
        float time;
        float expected;
    };
    const Case cases[] = {
        {&line, 1.0f, 2.0f},     {&line, 1.5f, 3.0f},      {&line, 2.0f, 4.0f},     {&line, 2.75f, 5.5f},
        {&line, 3.0f, 6.0f},     {&fromJson, 0.25f, 2.5f}, {&fromJson, 0.5f, 5.0f}, {&fromJson, 1.0f, 10.0f},
        {&fromJson, 2.0f, 7.0f}, {&fromJson, 2.5f, 5.5f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.curve->Evaluate(c.time), c.expected, 1e-5f) << "t = " << c.time;
    }
}

TEST(AnimationCurveTest, TangentsShapeTheHermiteSegment)
{
    // Flat ends: the smoothstep 3s^2 - 2s^3.
    const AnimationCurve flat({Keyframe(0, 0, 0, 0), Keyframe(1, 1, 0, 0)});
    // 3 * 0.0625 - 2 * 0.015625 = 0.15625; the value at 0.75 is its mirror image, 1 - 0.15625.
    EXPECT_NEAR(flat.Evaluate(0.25f), 0.15625f, 1e-6f);
    EXPECT_NEAR(flat.Evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(flat.Evaluate(0.75f), 0.84375f, 1e-6f);

    // A steep start on a segment between equal values bulges upwards by
    // h10(s) * dt * m0 = (s^3 - 2s^2 + s) * 2 * 3 at s = 0.5.
    const AnimationCurve bulge({Keyframe(0, 1, 0, 3), Keyframe(2, 1, 0, 0)});
    EXPECT_NEAR(bulge.Evaluate(1.0f), 1.0f + 0.125f * 2.0f * 3.0f, 1e-5f);
    // The slope near the start follows the out-tangent.
    EXPECT_NEAR((bulge.Evaluate(0.001f) - bulge.Evaluate(0.0f)) / 0.001f, 3.0f, 0.02f);

    // In-tangent of the second key: arriving with slope -2.
    const AnimationCurve arrive({Keyframe(0, 0, 0, 0), Keyframe(1, 0, -2, 0)});
    // The slope is measured over the last thousandth before the key, where the curve still bends a
    // little, hence the wide tolerance.
    EXPECT_NEAR((arrive.Evaluate(1.0f) - arrive.Evaluate(0.999f)) / 0.001f, -2.0f, 0.02f);

    // Explicit tangents from JSON override the curve's mode.
    const AnimationCurve authored = Parse(R"({"tangents": "linear", "keys": [[0, 0, 0, 0], [1, 1, 0, 0]]})");
    EXPECT_NEAR(authored.Evaluate(0.25f), 0.15625f, 1e-6f);
}

TEST(AnimationCurveTest, SmoothModeUsesNeighbourSlopes)
{
    // A bare list with no mode named gets smooth tangents. The slopes beside the middle key are 1
    // and 3, which gives it 2 on both sides; the end keys take the slope of their single segment.
    const AnimationCurve c = Parse(R"([[0, 0], [1, 1], [2, 4]])");
    ASSERT_EQ(c.Length(), 3);
    EXPECT_FLOAT_EQ(c[1].inTangent, 2.0f);
    EXPECT_FLOAT_EQ(c[1].outTangent, 2.0f);
    EXPECT_FLOAT_EQ(c[0].outTangent, 1.0f); // one-sided at the ends
    EXPECT_FLOAT_EQ(c[2].inTangent, 3.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(1.0f), 1.0f);
}

TEST(AnimationCurveTest, ConstantTangentsStep)
{
    // The held value lasts right up to the next key and changes exactly at that key's time: 0.999
    // still gives 1, while 1.0 gives 5.
    const AnimationCurve steps = Parse(R"({"tangents": "constant", "keys": [[0, 1], [1, 5], [2, 3]]})");
    EXPECT_FLOAT_EQ(steps.Evaluate(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(steps.Evaluate(0.999f), 1.0f);
    EXPECT_FLOAT_EQ(steps.Evaluate(1.0f), 5.0f);
    EXPECT_FLOAT_EQ(steps.Evaluate(1.5f), 5.0f);
    EXPECT_FLOAT_EQ(steps.Evaluate(2.0f), 3.0f);

    // One constant side is enough to hold a segment.
    const AnimationCurve half = Parse(R"([{"time": 0, "value": 2, "out": "constant"}, [1, 8]])");
    EXPECT_FLOAT_EQ(half.Evaluate(0.5f), 2.0f);
    // A constant tangent is stored as infinity, so code that does arithmetic on tangents has to
    // test for it first.
    EXPECT_TRUE(std::isinf(half[0].outTangent));
}

TEST(AnimationCurveTest, WrapModesOutsideTheKeys)
{
    AnimationCurve c = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 4.0f);
    struct Case {
        WrapMode pre;
        WrapMode post;
        float time;
        float expected;
    };
    // The keys span 0 to 2 with slope 2, so a wrapped time t gives 2t. Loop takes 2.5 to 0.5 and
    // -0.5 to 1.5. PingPong reflects: 2.5 becomes 1.5, 3.5 becomes 0.5, and 4.5 has turned round
    // again at 4 and is also 0.5. Before the first key, -2.5 mirrors to 2.5 and then to 1.5.
    const Case cases[] = {
        {WrapMode::Clamp, WrapMode::Clamp, -1.0f, 0.0f},    {WrapMode::Clamp, WrapMode::Clamp, 5.0f, 4.0f},
        {WrapMode::Clamp, WrapMode::Loop, 2.5f, 1.0f},      {WrapMode::Clamp, WrapMode::Loop, 5.0f, 2.0f},
        {WrapMode::Loop, WrapMode::Clamp, -0.5f, 3.0f},     {WrapMode::Clamp, WrapMode::PingPong, 2.5f, 3.0f},
        {WrapMode::Clamp, WrapMode::PingPong, 3.5f, 1.0f},  {WrapMode::Clamp, WrapMode::PingPong, 4.5f, 1.0f},
        {WrapMode::PingPong, WrapMode::Clamp, -0.5f, 1.0f}, {WrapMode::PingPong, WrapMode::Clamp, -2.5f, 3.0f},
    };
    for (const Case& k : cases) {
        c.SetPreWrapMode(k.pre);
        c.SetPostWrapMode(k.post);
        EXPECT_NEAR(c.Evaluate(k.time), k.expected, 1e-5f) << "t = " << k.time;
    }

    // A wrap mode left out of the JSON stays at clamp, so setting one side does not affect the
    // other.
    const AnimationCurve looped = Parse(R"({"postWrap": "loop", "keys": [[0, 0], [1, 1]]})");
    EXPECT_EQ(looped.PostWrapMode(), WrapMode::Loop);
    EXPECT_EQ(looped.PreWrapMode(), WrapMode::Clamp);
    EXPECT_NEAR(looped.Evaluate(1.25f), looped.Evaluate(0.25f), 1e-6f);
}

TEST(AnimationCurveTest, DegenerateCurves)
{
    // A curve without keys evaluates to 0, and a single key holds its value at any time on either
    // side.
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(3.0f), 0.0f);
    const AnimationCurve one({Keyframe(1, 7)});
    EXPECT_FLOAT_EQ(one.Evaluate(-10.0f), 7.0f);
    EXPECT_FLOAT_EQ(one.Evaluate(10.0f), 7.0f);
    // A non-number time must not reach the segment search.
    EXPECT_FLOAT_EQ(AnimationCurve::Linear(0, 1, 1, 2).Evaluate(std::nanf("")), 1.0f);
}

TEST(AnimationCurveTest, AddKeyKeepsTimeOrder)
{
    AnimationCurve c;
    // AddKey returns the index the key ended up at, not a count: the key at time 0 goes in front
    // and pushes the first one to index 1.
    EXPECT_EQ(c.AddKey(1.0f, 10.0f), 0);
    EXPECT_EQ(c.AddKey(0.0f, 0.0f), 0);
    EXPECT_EQ(c.AddKey(2.0f, 20.0f), 2);
    EXPECT_EQ(c.AddKey(1.0f, 99.0f), -1) << "a second key at the same time is refused";
    ASSERT_EQ(c.Length(), 3);
    // The refused key must not have replaced the value already stored at time 1.
    EXPECT_FLOAT_EQ(c[1].value, 10.0f);
    // Done after all keys are in place, because linear tangents depend on the neighbouring keys.
    for (int i = 0; i < c.Length(); ++i) {
        c.SetLinearTangents(i);
    }
    EXPECT_NEAR(c.Evaluate(1.5f), 15.0f, 1e-4f);
    c.RemoveKey(1);
    // The outer keys keep their old tangents of 10, which equal the slope of the new, longer
    // segment, 20 / 2, so the line stays straight.
    EXPECT_NEAR(c.Evaluate(1.0f), 10.0f, 1e-4f) << "0..20 over 0..2 after removing the middle key";
    // Moving a key can change its index: the one at time 0 goes to 3, past the key at 2, and the
    // new index 1 is returned. The curve then starts at 2.
    EXPECT_EQ(c.MoveKey(0, Keyframe(3.0f, 1.0f)), 1);
    EXPECT_FLOAT_EQ(c.StartTime(), 2.0f);
    EXPECT_FLOAT_EQ(c.EndTime(), 3.0f);
}

TEST(AnimationCurveTest, BadAuthoredCurvesNameTheEntry)
{
    struct Case {
        const char* text;
        const char* expected;
    };
    // The path follows the way the curve was written: a bare list reports curve[1], the object
    // form curve.keys[0]. A key of three numbers is refused, since a list key has either two
    // numbers or four with both tangents.
    const Case cases[] = {
        {R"([[0, 0], [0, 1]])", "curve.json: curve[1]: keys must be in increasing time order"},
        {R"({"keys": [[0, 0]], "tangents": "wobbly"})", "curve.json: curve.tangents: \"wobbly\" is not a tangent"},
        {R"({"keys": [[0, 0]], "postWrap": "mirror"})", "curve.json: curve.postWrap: \"mirror\" is not a wrap mode"},
        {R"({"keys": [[0, 0, 1]]})", "curve.json: curve.keys[0]: a key is [time, value]"},
        {R"({"keys": [{"time": 0}]})", "curve.json: curve.keys[0].value: is missing"},
        {R"({"keys": [{"time": 0, "value": 1, "in": "steep"}]})", "curve.json: curve.keys[0].in: a tangent must be"},
        {R"({"kees": []})", "curve.json: curve.kees: unknown field"},
        {R"("0 to 1")", "curve.json: curve: must be a list of keys"},
        // Numbers no float can hold, as a key or as a tangent.
        {R"([[0, 0], [1, 1e300]])", "curve.json: curve[1]: is out of range"},
        {R"([[0, 0, 0, -1e39]])", "curve.json: curve[0]: is out of range"},
    };
    for (const Case& c : cases) {
        // Matching a part of the message leaves room for more detail after the expected text.
        EXPECT_THAT(LoadErrorOf(c.text), ::testing::HasSubstr(c.expected)) << c.text;
    }
}
