// A crowd large enough for its passes to run as job batches must come out
// exactly as the same crowd done in one inline sweep.
#include "PhysicsTestScene.h"

#include "engine/jobs/JobSystem.h"
#include "engine/physics2d/CrowdSeparation2D.h"
#include "engine/physics2d/internal/CrowdContacts2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

using namespace PhysicsTest;
using Engine::Jobs::JobSystem;

namespace {

using Member = CrowdSeparation2D::Member;

// Workers on (where the machine has them) or every batch inline.
class Batches {
public:
    explicit Batches(bool inlineOnly)
    {
        JobSystem::SetThreadCount(4);
        JobSystem::SetForceInline(inlineOnly);
    }
    ~Batches()
    {
        JobSystem::SetForceInline(false);
        JobSystem::SetThreadCount(0);
    }
};

std::vector<Member> PressedPack(std::size_t count)
{
    std::mt19937 rng(4242);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const float packRadius = 0.35f * std::sqrt(static_cast<float>(count) / 0.9f);
    std::vector<Member> members;
    for (std::size_t i = 0; i < count; ++i) {
        const float a = unit(rng) * 6.2831853f;
        const float r = packRadius * std::sqrt(unit(rng));
        // A few pinned and a few big ones, and some on one spot, so every branch is taken.
        const bool pinned = i % 97 == 0;
        const float radius = i % 211 == 0 ? 0.9f : 0.35f;
        const Vector2 at = i % 389 == 0 ? Vector2{1.0f, 1.0f} : Vector2{std::cos(a) * r, std::sin(a) * r};
        members.push_back({at, radius, pinned, -at.Magnitude()});
    }
    return members;
}

std::vector<Member> Separated(bool inlineOnly, std::size_t count, int passes)
{
    Batches batches(inlineOnly);
    std::vector<Member> members = PressedPack(count);
    CrowdSeparation2D separation;
    for (int i = 0; i < passes; ++i) {
        for (Member& m : members) {
            m.position = m.position * 0.995f;
        }
        separation.Separate(members, 0.8f);
    }
    return members;
}

TEST(CrowdBatchesTest, SeparationInBatchesMovesEveryMemberToTheSameBits)
{
    for (const std::size_t count : {CrowdSeparation2D::PARALLEL_FROM - 1, CrowdSeparation2D::PARALLEL_FROM + 3001}) {
        const std::vector<Member> serial = Separated(true, count, 3);
        const std::vector<Member> batched = Separated(false, count, 3);
        ASSERT_EQ(serial.size(), batched.size());
        std::size_t moved = 0;
        const std::vector<Member> start = PressedPack(count);
        for (std::size_t i = 0; i < serial.size(); ++i) {
            ASSERT_EQ(std::bit_cast<std::uint32_t>(serial[i].position.x),
                      std::bit_cast<std::uint32_t>(batched[i].position.x))
                << "member " << i << " of " << count;
            ASSERT_EQ(std::bit_cast<std::uint32_t>(serial[i].position.y),
                      std::bit_cast<std::uint32_t>(batched[i].position.y))
                << "member " << i << " of " << count;
            moved += serial[i].position.x != start[i].position.x * 0.995f * 0.995f * 0.995f ? 1 : 0;
        }
        // The pack is pressed: most members were pushed, so the comparison saw real work.
        EXPECT_GT(moved, count / 2);
    }
}

// Walkers on a crowd layer, enough of them for the contact gathering to run
// in batches, with shots crossing them; the trigger log must not depend on it.
class CrowdBatchesScene : public PhysicsScene {
protected:
    static constexpr int CROWD = 7;
    static constexpr int SHOTS = 8;

    std::vector<std::string> Run(bool inlineOnly)
    {
        Batches batches(inlineOnly);
        Engine::Core::FrameLoop::Reset();
        Physics2D::ResetSettings();
        Physics2D::SetCrowdLayer(CROWD, true);
        Physics2D::SetLayerCollision(CROWD, CROWD, false);
        log.clear();
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(WALKERS))));
        std::vector<GameObject*> walkers;
        for (std::size_t i = 0; i < WALKERS; ++i) {
            const Vector2 at{static_cast<float>(static_cast<int>(i) % side) * 0.8f,
                             static_cast<float>(static_cast<int>(i) / side) * 0.8f};
            GameObject* o = Make("W" + std::to_string(i), at, Body::Dynamic);
            o->SetLayer(CROWD);
            Circle(o, 0.3f, i % 2 == 0);
            // Only a sample listens, so the log stays small; every walker still counts.
            if (i % 50 == 0) {
                Probe(o);
            }
            walkers.push_back(o);
        }
        std::vector<GameObject*> shots;
        for (int i = 0; i < 40; ++i) {
            GameObject* s = Make("S" + std::to_string(i), {-1.0f, static_cast<float>(i) * 2.9f}, Body::Kinematic);
            s->SetLayer(SHOTS);
            Circle(s, 0.25f, true);
            Probe(s);
            shots.push_back(s);
        }
        for (int frame = 0; frame < 6; ++frame) {
            for (GameObject* s : shots) {
                MoveTo(s, PositionOf(s) + Vector2{1.9f, 0.0f});
            }
            // Some walkers step aside, so pairs end as well as begin.
            for (std::size_t i = frame; i < walkers.size(); i += 7) {
                MoveTo(walkers[i], PositionOf(walkers[i]) + Vector2{0.0f, 0.45f});
            }
            Frames();
        }
        log.push_back("pairs " + std::to_string(Physics2D::TriggerPairCount()));
        return log;
    }

    static constexpr std::size_t WALKERS = CrowdContacts2D::PARALLEL_FROM + 500;
};

TEST_F(CrowdBatchesScene, ContactsGatheredInBatchesReportTheSameTriggersInTheSameOrder)
{
    const std::vector<std::string> serial = Run(true);
    const std::vector<std::string> batched = Run(false);
    // Shots met walkers, and some of those meetings ended.
    EXPECT_GT(serial.size(), 100u);
    EXPECT_NE(std::find_if(serial.begin(), serial.end(),
                           [](const std::string& l) { return l.find(" exit ") != std::string::npos; }),
              serial.end());
    EXPECT_EQ(serial, batched);
}

} // namespace
