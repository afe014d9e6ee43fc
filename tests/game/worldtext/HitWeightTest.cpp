// What makes a hit heavy: well above the run's usual hit, never before the
// run knows what usual is, not swamped by one huge blast, and rationed.
#include "game/ui/worldtext/HitWeight.h"

#include <gtest/gtest.h>

namespace {

using Fernhollow::UI::HitWeight;

constexpr double FRAME = 1.0 / 60.0;

// Usual hits of `damage`, one a frame from `now`; returns the time after them.
double Usual(HitWeight& weight, float damage, int hits, double now)
{
    for (int i = 0; i < hits; ++i, now += FRAME) {
        EXPECT_FALSE(weight.Weigh(damage, now)) << "a usual hit, number " << i;
    }
    return now;
}

TEST(HitWeightTest, TheFirstHitsOfARunOnlyLearnWhatUsualIs)
{
    HitWeight weight;
    // However the first hits vary, none is heavy while the run learns.
    for (int i = 0; i < HitWeight::WARM_UP_HITS; ++i) {
        EXPECT_FALSE(weight.Weigh(i % 2 == 0 ? 5.0f : 50.0f, i * FRAME)) << i;
    }
    EXPECT_EQ(weight.Hits(), HitWeight::WARM_UP_HITS);
    EXPECT_GT(weight.UsualHit(), 5.0f);
    EXPECT_FALSE(weight.Weigh(0.0f, 1.0)) << "nothing landed";
    EXPECT_EQ(weight.Hits(), HitWeight::WARM_UP_HITS);
}

struct Case {
    const char* name;
    float hit;
    bool heavy;
};

class HitWeightCaseTest : public ::testing::TestWithParam<Case> {};

TEST_P(HitWeightCaseTest, AgainstAUsualHitOfTen)
{
    HitWeight weight;
    const double now = Usual(weight, 10.0f, 40, 0.0);
    EXPECT_NEAR(weight.UsualHit(), 10.0f, 1e-3f);
    EXPECT_EQ(weight.Weigh(GetParam().hit, now), GetParam().heavy) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Hits, HitWeightCaseTest,
                         ::testing::Values(Case{"a usual one", 10.0f, false}, Case{"a little larger", 20.0f, false},
                                           Case{"just heavy", 25.0f, true}, Case{"far larger", 200.0f, true},
                                           Case{"smaller", 3.0f, false}),
                         [](const auto& info) { return std::to_string(info.index); });

TEST(HitWeightTest, OneHugeBlastDoesNotMakeEveryLaterHitLookSmall)
{
    HitWeight weight;
    double now = Usual(weight, 10.0f, 40, 0.0);
    // A revive's blast, thousands of times the usual hit.
    EXPECT_TRUE(weight.Weigh(10000.0f, now));
    EXPECT_LT(weight.UsualHit(), 11.0f) << "counted as a few usual hits at most";
    now = Usual(weight, 10.0f, 10, now + 1.0);
    EXPECT_TRUE(weight.Weigh(40.0f, now + 1.0)) << "a large hit after it still reads as heavy";
}

TEST(HitWeightTest, HeavyHitsAreRationedToAFewASecond)
{
    HitWeight weight;
    double now = Usual(weight, 10.0f, 40, 0.0);
    // A big blow across a crowd of sixty, all in one frame: a few are heavy.
    int heavy = 0;
    for (int i = 0; i < 60; ++i) {
        heavy += weight.Weigh(100.0f, now) ? 1 : 0;
    }
    EXPECT_EQ(heavy, static_cast<int>(HitWeight::HEAVY_BUDGET));
    // Big hits every frame for two seconds, among usual ones: the ration refills.
    heavy = 0;
    for (int i = 0; i < 120; ++i, now += FRAME) {
        for (int j = 0; j < 10; ++j) {
            weight.Weigh(10.0f, now);
        }
        heavy += weight.Weigh(100.0f, now) ? 1 : 0;
    }
    EXPECT_NEAR(heavy, 2.0 * HitWeight::HEAVY_REFILL, 1.0);
}

} // namespace
