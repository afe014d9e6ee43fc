#include "engine/physics2d/CrowdSeparation2D.h"
#include "engine/physics2d/SpatialHash2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <vector>

using Engine::Core::Vector2;
using Engine::Physics2D::CrowdSeparation2D;
using Engine::Physics2D::SpatialHash2D;

namespace {

using Member = CrowdSeparation2D::Member;

float Overlap(const Member& a, const Member& b)
{
    return std::max(0.0f, a.radius + b.radius - Vector2::Distance(a.position, b.position));
}

float WorstOverlap(const std::vector<Member>& crowd)
{
    float worst = 0.0f;
    for (std::size_t i = 0; i < crowd.size(); ++i) {
        for (std::size_t j = i + 1; j < crowd.size(); ++j) {
            worst = std::max(worst, Overlap(crowd[i], crowd[j]));
        }
    }
    return worst;
}

TEST(SpatialHashTest, QueriesFindEveryPointInTheBoxAndNothingTwice)
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> coordinate(-40.0f, 40.0f);
    std::vector<Vector2> points(3000);
    for (Vector2& p : points) {
        p = {coordinate(rng), coordinate(rng)};
    }
    // Not hashed, never reported.
    points.push_back({NAN, 0.0f});
    points.push_back({INFINITY, 1.0f});
    SpatialHash2D grid;
    grid.Build(points, 0.7f);
    EXPECT_FALSE(grid.Contains(points.size() - 1));
    EXPECT_FALSE(grid.Contains(points.size() - 2));

    struct Box {
        Vector2 low;
        Vector2 high;
    };
    // Small, cell-straddling, huge (wider than the table) and far-away boxes.
    const Box boxes[] = {{{0, 0}, {0.5f, 0.5f}},
                         {{-3.3f, 2.1f}, {1.9f, 4.4f}},
                         {{-1e6f, -1e6f}, {1e6f, 1e6f}},
                         {{500, 500}, {501, 501}},
                         {{-40, -40}, {40, -39}}};
    for (const Box& box : boxes) {
        std::multiset<std::size_t> seen;
        grid.Query(box.low, box.high, [&](std::size_t i) {
            seen.insert(i);
            return true;
        });
        for (std::size_t i = 0; i < points.size(); ++i) {
            const Vector2 p = points[i];
            const bool inside = p.x >= box.low.x && p.x <= box.high.x && p.y >= box.low.y && p.y <= box.high.y;
            if (inside) {
                ASSERT_EQ(seen.count(i), 1u) << "point " << i << " in box " << box.low.x << "," << box.low.y;
            } else {
                ASSERT_LE(seen.count(i), 1u);
            }
        }
    }

    // A visitor that says stop is not called again.
    int calls = 0;
    grid.Query({-40, -40}, {40, 40}, [&](std::size_t) { return ++calls < 5; });
    EXPECT_EQ(calls, 5);
}

TEST(CrowdSeparationTest, OverlappingPairsMoveApartEvenlyAndPinnedOnesHold)
{
    CrowdSeparation2D separation;
    std::vector<Member> crowd = {
        {{0.0f, 0.0f}, 0.5f, false},  {{0.6f, 0.0f}, 0.5f, false}, // overlap 0.4
        {{10.0f, 0.0f}, 0.5f, true},  {{10.8f, 0.0f}, 0.5f, false}, // overlap 0.2, one pinned
        {{20.0f, 0.0f}, 0.5f, false}, {{21.5f, 0.0f}, 0.5f, false}, // apart
    };
    separation.Separate(crowd, 1.0f);
    EXPECT_EQ(separation.LastPairCount(), 2u);
    EXPECT_NEAR(crowd[0].position.x, -0.2f, 1e-5f);
    EXPECT_NEAR(crowd[1].position.x, 0.8f, 1e-5f);
    EXPECT_EQ(crowd[2].position.x, 10.0f);
    EXPECT_NEAR(crowd[3].position.x, 11.0f, 1e-5f);
    EXPECT_EQ(crowd[4].position.x, 20.0f);
    EXPECT_EQ(crowd[5].position.x, 21.5f);
    EXPECT_LT(WorstOverlap(crowd), 1e-4f);

    // Half a share undoes half the overlap.
    std::vector<Member> pair = {{{0, 0}, 0.5f, false}, {{0, 0.6f}, 0.5f, false}};
    separation.Separate(pair, 0.5f);
    EXPECT_NEAR(Overlap(pair[0], pair[1]), 0.2f, 1e-5f);
}

TEST(CrowdSeparationTest, EveryOverlappingPairIsMetExactlyOnce)
{
    // A loose random crowd (nobody near the neighbour limit) of mixed sizes,
    // in the grid of rows; then with two stragglers far out, which spread its
    // box too wide for rows and hash it: cells that share a bucket must
    // neither hide a pair nor repeat one, cells at a row's ends neither.
    for (const bool stragglers : {false, true}) {
        SCOPED_TRACE(stragglers ? "hashed" : "rows");
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> coordinate(-30.0f, 30.0f);
        std::uniform_real_distribution<float> size(0.2f, 0.5f);
        std::vector<Member> crowd(3000);
        for (Member& m : crowd) {
            m = {{coordinate(rng), coordinate(rng)}, size(rng), false};
        }
        if (stragglers) {
            crowd.push_back({{-5000.0f, -4000.0f}, 0.3f, false});
            crowd.push_back({{6000.0f, 7000.0f}, 0.3f, false});
        }
        std::size_t overlapping = 0;
        for (std::size_t i = 0; i < crowd.size(); ++i) {
            for (std::size_t j = i + 1; j < crowd.size(); ++j) {
                overlapping += Overlap(crowd[i], crowd[j]) > 0.0f ? 1 : 0;
            }
        }
        ASSERT_GT(overlapping, 500u);
        CrowdSeparation2D separation;
        // A share so small that nobody moves enough to change the count mid-pass.
        separation.Separate(crowd, 1e-6f);
        EXPECT_EQ(separation.LastPairCount(), overlapping);
    }
}

TEST(CrowdSeparationTest, TheHigherPriorityGivesWayLess)
{
    CrowdSeparation2D separation;
    // Equal priorities share alike; one unit of difference leaves the higher
    // member a sixth of the push, whatever the absolute values.
    for (const float base : {0.0f, -40.0f}) {
        std::vector<Member> pair = {{{0, 0}, 0.5f, false, base + 1.0f}, {{0.6f, 0}, 0.5f, false, base}};
        separation.Separate(pair, 1.0f);
        const float front = CrowdSeparation2D::FirstShare(1.0f);
        EXPECT_NEAR(front, 1.0f / 6.0f, 1e-6f);
        EXPECT_NEAR(-pair[0].position.x, 0.4f * front, 1e-5f);
        EXPECT_NEAR(pair[1].position.x - 0.6f, 0.4f * (1.0f - front), 1e-5f);
    }
}

TEST(CrowdSeparationTest, ACrowdChasingOnePointHoldsItsShape)
{
    // A thousand walkers step toward the origin every frame, the nearer
    // ones given the higher priority, as the game's spawner does. The pack
    // must keep about the area its members need, not fall into the middle.
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<Member> crowd;
    for (int i = 0; i < 1000; ++i) {
        const float a = unit(rng) * 6.2831853f;
        const float r = 3.0f + 14.0f * std::sqrt(unit(rng));
        crowd.push_back({{std::cos(a) * r, std::sin(a) * r}, 0.3f, false});
    }
    CrowdSeparation2D separation;
    for (int frame = 0; frame < 600; ++frame) {
        for (Member& m : crowd) {
            const float length = m.position.Magnitude();
            if (length > 1e-4f) {
                m.position = m.position * (1.0f - 0.027f / length);
            }
            m.priority = -m.position.Magnitude();
        }
        separation.Separate(crowd, 0.8f);
    }
    int nearMiddle = 0;
    float farthest = 0.0f;
    for (const Member& m : crowd) {
        nearMiddle += m.position.Magnitude() < 1.0f ? 1 : 0;
        farthest = std::max(farthest, m.position.Magnitude());
    }
    // Hexagonal packing puts about ten such walkers inside a unit circle.
    EXPECT_LE(nearMiddle, 12);
    const float packedRadius = 0.3f * std::sqrt(1000.0f / 0.9069f);
    EXPECT_GT(farthest, 0.95f * packedRadius);
    EXPECT_LT(farthest, 1.3f * packedRadius);
}

TEST(CrowdSeparationTest, AStackedCrowdSpreadsOutWithoutFlyingApart)
{
    // Five hundred walkers arrive on one spot (a wave bursting on the player).
    // The blob has to push its way out layer by layer, so it takes a few hundred passes.
    std::vector<Member> crowd(500, Member{{3.0f, -2.0f}, 0.3f, false});
    CrowdSeparation2D separation;
    float lastWorst = WorstOverlap(crowd);
    for (int pass = 0; pass < 600; ++pass) {
        const std::vector<Member> before = crowd;
        separation.Separate(crowd, 0.5f);
        for (std::size_t i = 0; i < crowd.size(); ++i) {
            // Nobody moves more than its radius in one pass.
            ASSERT_LE(Vector2::Distance(before[i].position, crowd[i].position), 0.3f + 1e-5f);
        }
    }
    const float worst = WorstOverlap(crowd);
    EXPECT_LT(worst, 0.2f * lastWorst);
    // Packed, not scattered: the disc they fill is about as large as their area needs.
    float farthest = 0.0f;
    for (const Member& m : crowd) {
        ASSERT_TRUE(std::isfinite(m.position.x) && std::isfinite(m.position.y));
        farthest = std::max(farthest, Vector2::Distance(m.position, {3.0f, -2.0f}));
    }
    const float packedRadius = 0.3f * std::sqrt(500.0f / 0.9f);
    EXPECT_LT(farthest, 2.0f * packedRadius);
}

TEST(CrowdSeparationTest, BrokenMembersAreLeftWhereTheyAre)
{
    std::vector<Member> crowd = {{{0, 0}, 0.5f, false},
                                 {{NAN, 0}, 0.5f, false},
                                 {{0.1f, 0}, 0.0f, false},
                                 {{0.2f, 0}, INFINITY, false},
                                 {{0.3f, 0}, 0.5f, false}};
    CrowdSeparation2D separation;
    separation.Separate(crowd, 1.0f);
    EXPECT_TRUE(std::isnan(crowd[1].position.x));
    EXPECT_EQ(crowd[2].position.x, 0.1f);
    EXPECT_EQ(crowd[3].position.x, 0.2f);
    EXPECT_EQ(separation.LastPairCount(), 1u);
    EXPECT_NEAR(crowd[4].position.x - crowd[0].position.x, 1.0f, 1e-5f);
}

} // namespace
