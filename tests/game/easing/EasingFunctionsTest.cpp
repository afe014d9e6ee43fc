/*
 * Checks the easing curves as plain functions of progress, without a frame loop or service. One
 * table ties each enumeration value to its named function and drives the tests of end points and
 * lookup; a second lists single points with their expected results. The remaining tests cover the
 * places where a curve changes formula, unknown types and progress outside 0 to 1.
 */
#include "game/easing/EasingFunctions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using Fernhollow::Easing::EASING_TYPE_COUNT;
using Fernhollow::Easing::EasingFunction;
using Fernhollow::Easing::EasingFunctions;
using Fernhollow::Easing::EasingType;

// Holds the enumeration value and the function separately, so a wrong entry in the library's own
// table shows up as a mismatch. The name is there only for failure messages.
struct Curve {
    EasingType type;
    const char* name;
    EasingFunction function;
};

const Curve CURVES[] = {
    {EasingType::Linear, "Linear", &EasingFunctions::Linear},
    {EasingType::QuadIn, "QuadIn", &EasingFunctions::QuadIn},
    {EasingType::QuadOut, "QuadOut", &EasingFunctions::QuadOut},
    {EasingType::QuadOutIn, "QuadOutIn", &EasingFunctions::QuadOutIn},
    {EasingType::CubicIn, "CubicIn", &EasingFunctions::CubicIn},
    {EasingType::CubicOut, "CubicOut", &EasingFunctions::CubicOut},
    {EasingType::CubicInOut, "CubicInOut", &EasingFunctions::CubicInOut},
    {EasingType::QuartIn, "QuartIn", &EasingFunctions::QuartIn},
    {EasingType::QuartOut, "QuartOut", &EasingFunctions::QuartOut},
    {EasingType::QuartInOut, "QuartInOut", &EasingFunctions::QuartInOut},
    {EasingType::QuintIn, "QuintIn", &EasingFunctions::QuintIn},
    {EasingType::QuintOut, "QuintOut", &EasingFunctions::QuintOut},
    {EasingType::QuintInOut, "QuintInOut", &EasingFunctions::QuintInOut},
    {EasingType::SineIn, "SineIn", &EasingFunctions::SineIn},
    {EasingType::SineOut, "SineOut", &EasingFunctions::SineOut},
    {EasingType::SineInOut, "SineInOut", &EasingFunctions::SineInOut},
    {EasingType::CircIn, "CircIn", &EasingFunctions::CircIn},
    {EasingType::CircOut, "CircOut", &EasingFunctions::CircOut},
    {EasingType::CircInOut, "CircInOut", &EasingFunctions::CircInOut},
    {EasingType::ExpoIn, "ExpoIn", &EasingFunctions::ExpoIn},
    {EasingType::ExpoOut, "ExpoOut", &EasingFunctions::ExpoOut},
    {EasingType::ExpoInOut, "ExpoInOut", &EasingFunctions::ExpoInOut},
    {EasingType::ElasticIn, "ElasticIn", &EasingFunctions::ElasticIn},
    {EasingType::ElasticOut, "ElasticOut", &EasingFunctions::ElasticOut},
    {EasingType::ElasticInOut, "ElasticInOut", &EasingFunctions::ElasticInOut},
    {EasingType::BackIn, "BackIn", &EasingFunctions::BackIn},
    {EasingType::BackOut, "BackOut", &EasingFunctions::BackOut},
    {EasingType::BackInOut, "BackInOut", &EasingFunctions::BackInOut},
    {EasingType::BounceIn, "BounceIn", &EasingFunctions::BounceIn},
    {EasingType::BounceOut, "BounceOut", &EasingFunctions::BounceOut},
    {EasingType::BounceInOut, "BounceInOut", &EasingFunctions::BounceInOut},
};

// Stops the build when a curve is added to the enumeration count but not to this table, which
// would otherwise leave it untested.
static_assert(std::size(CURVES) == EASING_TYPE_COUNT);

TEST(EasingFunctionsTest, EveryCurveStartsAtZeroAndEndsAtOne)
{
    for (const Curve& c : CURVES) {
        // The ends get a small tolerance because curves built on sines, roots or powers may miss 0
        // or 1 by rounding.
        EXPECT_NEAR(c.function(0.0f), 0.0f, 1e-6f) << c.name;
        EXPECT_NEAR(c.function(1.0f), 1.0f, 1e-6f) << c.name;
    }
}

// The enumeration value indexes the table, and ApplyEasing goes through it.
TEST(EasingFunctionsTest, TableAndApplyEasingMatchTheNamedCurves)
{
    const auto& table = EasingFunctions::Functions();
    for (const Curve& c : CURVES) {
        const auto index = static_cast<std::size_t>(c.type);
        // Comparing function pointers catches two swapped entries even where their curves happen
        // to give equal values, as QuintIn and ExpoIn both give 0.03125 at 0.5.
        EXPECT_EQ(table[index], c.function) << c.name;
        for (const float t : {0.1f, 0.33f, 0.5f, 0.77f, 0.95f}) {
            // Exact equality is right here: both sides should run the same function on the same
            // float, so there is no rounding to allow for.
            EXPECT_EQ(EasingFunctions::ApplyEasing(t, c.type), c.function(t)) << c.name << " at " << t;
        }
    }
}

// The expected value is a double so that the table can carry more digits than the float results it
// is compared with.
struct Point {
    EasingType type;
    float t;
    double expected;
};

// Worked out by hand from the curve definitions.
const Point POINTS[] = {
    {EasingType::Linear, 0.3f, 0.3},
    {EasingType::QuadIn, 0.5f, 0.25},
    {EasingType::QuadOut, 0.5f, 0.75},
    {EasingType::QuadOutIn, 0.25f, 0.125},
    {EasingType::QuadOutIn, 0.75f, 0.875},
    {EasingType::CubicIn, 0.5f, 0.125},
    {EasingType::CubicOut, 0.5f, 0.875},
    {EasingType::CubicInOut, 0.25f, 0.0625},
    {EasingType::CubicInOut, 0.75f, 0.9375},
    {EasingType::QuartIn, 0.5f, 0.0625},
    {EasingType::QuartOut, 0.5f, 0.9375},
    {EasingType::QuartInOut, 0.25f, 0.03125},
    {EasingType::QuartInOut, 0.75f, 0.96875},
    {EasingType::QuintIn, 0.5f, 0.03125},
    {EasingType::QuintOut, 0.5f, 0.96875},
    {EasingType::QuintInOut, 0.25f, 0.015625},
    {EasingType::QuintInOut, 0.75f, 0.984375},
    {EasingType::SineIn, 0.5f, 0.29289321881},
    {EasingType::SineOut, 0.5f, 0.70710678118},
    {EasingType::SineInOut, 0.5f, 0.5},
    {EasingType::SineInOut, 0.25f, 0.14644660940},
    {EasingType::CircIn, 0.6f, 0.2},
    {EasingType::CircOut, 0.4f, 0.8},
    {EasingType::CircInOut, 0.25f, 0.06698729810},
    {EasingType::CircInOut, 0.75f, 0.93301270189},
    {EasingType::ExpoIn, 0.5f, 0.03125},
    {EasingType::ExpoOut, 0.5f, 0.96875},
    {EasingType::ExpoInOut, 0.25f, 0.015625},
    {EasingType::ExpoInOut, 0.75f, 0.984375},
    {EasingType::ElasticIn, 0.5f, -0.02209708691},
    {EasingType::ElasticOut, 0.5f, 1.02209708691},
    {EasingType::ElasticInOut, 0.25f, -0.01104854345},
    {EasingType::ElasticInOut, 0.75f, 1.01104854345},
    {EasingType::BackIn, 0.5f, -0.375},
    {EasingType::BackOut, 0.5f, 1.375},
    {EasingType::BackInOut, 0.25f, -0.1875},
    {EasingType::BackInOut, 0.75f, 1.1875},
    {EasingType::BounceOut, 0.2f, 0.3025},
    {EasingType::BounceOut, 0.5f, 0.71875},
    {EasingType::BounceOut, 0.8f, 0.91224308},
    {EasingType::BounceOut, 0.95f, 0.973},
    {EasingType::BounceIn, 0.5f, 0.28125},
    {EasingType::BounceInOut, 0.25f, 0.140625},
    {EasingType::BounceInOut, 0.75f, 0.859375},
};

// Many rows follow from one another. An InOut curve at 0.25 is half its In curve at 0.5, so
// BackIn's -0.375 gives BackInOut's -0.1875. BounceIn at 0.5 is 1 minus BounceOut at 0.5, or 1 -
// 0.71875 = 0.28125, and half of that is BounceInOut's 0.140625 at 0.25.
TEST(EasingFunctionsTest, CurvesGiveTheirWorkedOutValues)
{
    for (const Point& p : POINTS) {
        EXPECT_NEAR(EasingFunctions::ApplyEasing(p.t, p.type), p.expected, 5e-6)
            << "type " << static_cast<int>(p.type) << " at " << p.t;
    }
}

TEST(EasingFunctionsTest, QuadOutInQuarterPointsAreExact)
{
    // The results are 2 * 0.25 * 0.25 = 0.125 and 1 - 0.125 = 0.875. These are sums of powers of
    // two, which a float holds exactly, so no tolerance is needed. The curve is slow at both ends,
    // like the InOut curves of the other families.
    EXPECT_EQ(EasingFunctions::QuadOutIn(0.25f), 0.125f);
    EXPECT_EQ(EasingFunctions::QuadOutIn(0.75f), 0.875f);
}

// The guards return t itself near the ends, so these are exact, and a t just
// off 0 is not pushed up to 2^-10.
TEST(EasingFunctionsTest, ExponentialGuardsGiveExactEnds)
{
    // At 0.000005 the guard hands back the input, while at 0.00002, just outside it, the power
    // gives about 0.00098. The curve therefore has a small step at the guard's edge.
    EXPECT_EQ(EasingFunctions::ExpoIn(0.0f), 0.0f);
    EXPECT_EQ(EasingFunctions::ExpoOut(1.0f), 1.0f);
    EXPECT_EQ(EasingFunctions::ExpoInOut(0.0f), 0.0f);
    EXPECT_EQ(EasingFunctions::ExpoInOut(1.0f), 1.0f);
    EXPECT_EQ(EasingFunctions::ExpoIn(0.000005f), 0.000005f);
    EXPECT_EQ(EasingFunctions::ExpoOut(0.999995f), 0.999995f);
    // Outside the guard the power applies.
    EXPECT_NEAR(EasingFunctions::ExpoIn(0.00002f), std::pow(2.0, 10.0 * (0.00002 - 1.0)), 1e-9);
}

TEST(EasingFunctionsTest, ApproximatelyToleranceIsOneHundredThousandth)
{
    // The inputs sit just inside and just outside 0.00001, at differences of 0.000009 and 0.00002.
    // Neighbouring floats near 1 are only about 0.0000001 apart, so rounding cannot move them
    // across the limit.
    EXPECT_TRUE(EasingFunctions::Approximately(1.0f, 1.000009f));
    EXPECT_TRUE(EasingFunctions::Approximately(0.0f, -0.000009f));
    EXPECT_FALSE(EasingFunctions::Approximately(1.0f, 1.00002f));
    EXPECT_FALSE(EasingFunctions::Approximately(0.0f, 0.0001f));
}

TEST(EasingFunctionsTest, BounceOutIsContinuousAtItsBreakpoints)
{
    for (const float b : {4.0f / 11.0f, 8.0f / 11.0f, 0.9f}) {
        // Takes the largest float below the breakpoint, so the two calls lie on either side of the
        // change of formula, and a jump of more than 0.00001 between the pieces fails.
        const float below = std::nextafter(b, 0.0f);
        EXPECT_NEAR(EasingFunctions::BounceOut(below), EasingFunctions::BounceOut(b), 1e-5f) << "at " << b;
    }
    // The bounces touch 1 at each breakpoint.
    EXPECT_NEAR(EasingFunctions::BounceOut(4.0f / 11.0f), 1.0f, 1e-5f);
}

TEST(EasingFunctionsTest, UnknownTypeGivesProgressBack)
{
    // There are 31 curves, so 31 is one past the last valid index and -1 lies before the first.
    // Both have to be caught before the value is used as an index.
    EXPECT_EQ(EasingFunctions::ApplyEasing(0.3f, static_cast<EasingType>(31)), 0.3f);
    EXPECT_EQ(EasingFunctions::ApplyEasing(0.3f, static_cast<EasingType>(-1)), 0.3f);
}

// Tweens pass progress above 1 on their last step; nothing clamps.
TEST(EasingFunctionsTest, CurvesDoNotClamp)
{
    // Progress above 1 runs on along the formula, so 1.1 squared gives 1.21. The Back and Elastic
    // cases show the other side: their results leave the range 0 to 1 although t is inside it, so
    // a caller may not assume a bounded result.
    EXPECT_FLOAT_EQ(EasingFunctions::Linear(1.2f), 1.2f);
    EXPECT_FLOAT_EQ(EasingFunctions::QuadIn(1.1f), 1.21f);
    EXPECT_LT(EasingFunctions::BackIn(0.2f), 0.0f);
    EXPECT_GT(EasingFunctions::BackOut(0.8f), 1.0f);
    EXPECT_GT(EasingFunctions::ElasticOut(0.1f), 1.0f);
}

} // namespace
