/*
 * Drives the drop manager frame by frame over the fixture's test drops. A drop enters the
 * manager's list, a job tests it against the magnet radius, and a drop in reach leaves the list
 * and flies to the player, where it takes effect and returns to its pool. The tests therefore read
 * DropCount to see a pull, and gold, XP or the active pool entries to see an arrival. What is
 * asked for while the job runs waits for the late step of that frame.
 */
#include "DropsFixture.h"

#include "game/gameplay/enemies/EnemiesSpawner.h"
#include "game/gameplay/player/HealthbarBehavior.h"
#include "game/save/NameHash.h"

#include <algorithm>
#include <set>

namespace DropsTesting {
namespace {

// Stands in for the stage's spawner: remembers what the bomb dealt.
class RecordingSpawner : public Enemy::EnemiesSpawner {
public:
    // One entry per call, so the size also tells how often a bomb went off. The override does not
    // call the base, so no enemy is hurt.
    std::vector<float> dealt;
    void DealDamageToAllEnemies(float damage) override { dealt.push_back(damage); }
};

class DropManagerTest : public DropsFixture {
protected:
    // Far from the player at the origin: lies there untouched.
    static constexpr Vector3 FAR_AWAY{40.0f, 40.0f, 0.0f};

    DropBehavior* DropAt(DropType type, Vector2 p) { return drops->Drop(type, {p.x, p.y, 0.0f}); }
};

TEST_F(DropManagerTest, InitMakesAPoolOfAHundredPerKindNamedAfterIt)
{
    for (const DropData& data : database->Gems()) {
        auto* pool = drops->PoolOf(data.dropType);
        ASSERT_NE(pool, nullptr);
        EXPECT_EQ(pool->Count(), static_cast<std::size_t>(DropManager::POOL_SIZE));
        EXPECT_EQ(pool->Name(), DropManager::PoolName(data.dropType));
        EXPECT_EQ(ActiveInPool(data.dropType), 0u);
        // Nothing has dropped yet and the time is 0, so cooldowns count from the start of the
        // stage. That is why the next test first waits 3 s.
        EXPECT_EQ(drops->LastTimeDropped(data.dropType), 0.0f);
    }
    EXPECT_EQ(DropManager::PoolName(DropType::SmallGem), "Drop_SmallGem");
    EXPECT_EQ(DropManager::PoolName(DropType::Chest), "Drop_Chest");
    EXPECT_EQ(drops->PoolOf(DropType::MediumGem), nullptr) << "not in the test database";
    EXPECT_EQ(drops->Drop(DropType::MediumGem, {}), nullptr);
}

TEST_F(DropManagerTest, ACooldownLetsOnlyTheFirstOfTwoQuickDropsThrough)
{
    Seconds(3.0); // past the cooldown counted from the stage's start
    // What the spawner does for each kill: ask, then drop.
    auto roll = [this](DropType type) {
        if (drops->CheckDropCooldown(type)) {
            drops->Drop(type, FAR_AWAY);
            return true;
        }
        return false;
    };
    EXPECT_TRUE(roll(DropType::Food));
    // Seconds(1.0) runs 61 frames, about 1.02 s. One such wait stays within the 2 s cooldown, and
    // the second brings the total to about 2.03 s, just past it.
    Seconds(1.0);
    EXPECT_FALSE(roll(DropType::Food)) << "within the 2 s cooldown";
    EXPECT_TRUE(roll(DropType::SmallGem)) << "gems have none";
    EXPECT_TRUE(roll(DropType::SmallGem));
    Seconds(1.0);
    EXPECT_TRUE(roll(DropType::Food));
    EXPECT_EQ(ActiveInPool(DropType::Food), 2u);

    // A boss drops without asking, and still restarts the cooldown.
    drops->Drop(DropType::Food, FAR_AWAY);
    EXPECT_EQ(ActiveInPool(DropType::Food), 3u);
    // The time is recorded by Drop itself and not by the cooldown check, which was not called for
    // this drop.
    EXPECT_FLOAT_EQ(drops->LastTimeDropped(DropType::Food), static_cast<float>(Engine::Time::Clock::Now()));
    EXPECT_FALSE(drops->CheckDropCooldown(DropType::Food));
}

TEST_F(DropManagerTest, TheRadiusJobAgreesWithTheSerialLoop)
{
    RandomGenerator rng(99u);
    std::vector<Vector2> positions(5000);
    for (Vector2& p : positions) {
        p = {rng.Range(-6.0f, 6.0f), rng.Range(-6.0f, 6.0f)};
    }
    // Exactly on the circle counts as inside.
    positions[17] = {3.0f, 1.0f};
    positions[18] = {1.0f, -1.0f};
    // Filled with 2, which is neither of the expected flags, so a position the job skipped fails
    // the comparison.
    std::vector<std::uint8_t> flags(positions.size(), 2);
    InsideMagnetJob job;
    job.positions = positions.data();
    job.playerPosition = {1.0f, 1.0f};
    // Squared, so that no root is needed. Positions 17 and 18 both lie 2 units from (1, 1), and 2
    // × 2 + 0 × 0 = 4 just meets the limit; a strict less-than would lose them.
    job.magnetDistanceSqr = 4.0f;
    job.isInside = flags.data();
    // The job holds plain pointers into both vectors, so they must not be resized or read for
    // results until Complete returns.
    Engine::Jobs::JobSystem::Schedule(job, positions.size(), DropManager::JOB_BATCH_SIZE).Complete();
    std::size_t inside = 0;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const Vector2 d = job.playerPosition - positions[i];
        const bool serial = d.x * d.x + d.y * d.y <= 4.0f;
        ASSERT_EQ(flags[i], serial ? 1 : 0) << i;
        inside += serial ? 1 : 0;
    }
    EXPECT_EQ(flags[17], 1);
    EXPECT_EQ(flags[18], 1);
    // Guards against a sample that is nearly all outside. The circle covers about 12.6 of the
    // square's 144 units of area, so some 436 of the 5000 points should be inside.
    EXPECT_GT(inside, 100u);
}

TEST_F(DropManagerTest, DropsInsideTheRadiusFlyInAndAddXPTimesTheMultiplier)
{
    player->RecalculateXPMultiplier(1.5f);
    SetMagnetRadius(1.0f);
    DropAt(DropType::SmallGem, {0.6f, 0.0f});
    DropAt(DropType::SmallGem, {3.0f, 0.0f}); // outside
    ASSERT_EQ(drops->DropCount(), 2u);
    Frames(1);
    EXPECT_EQ(drops->DropCount(), 1u) << "the one inside is on its way";
    EXPECT_EQ(experience->XP(), 0.0f) << "the effect comes on arrival";
    Seconds(DropManager::PULL_DURATION);
    // 1.5 × 2 = 3 XP here, and 6 after the second gem. Both stay below the 10 that the first level
    // needs, so no level-up takes XP away and XP() can be compared directly.
    EXPECT_FLOAT_EQ(experience->XP(), 1.5f * GEM_XP);
    EXPECT_EQ(ActiveInPool(DropType::SmallGem), 1u) << "the picked gem is back in its pool";
    EXPECT_EQ(audio.Count(Save::NameHash("Gem Pick Up")), 1);
    // The one outside is picked up once the player walks over to it.
    MovePlayer({3.0f, 0.2f});
    Seconds(0.5);
    EXPECT_FLOAT_EQ(experience->XP(), 2.0f * 1.5f * GEM_XP);
    EXPECT_EQ(drops->DropCount(), 0u);
}

TEST_F(DropManagerTest, TenDropsInOneFrameEachApplyOnceAndArriveInTurn)
{
    SetMagnetRadius(2.0f);
    for (int i = 0; i < 10; ++i) {
        // The farthest of these is about 1.35 from the player, within the radius of 2, so all ten
        // are pulled in the same frame.
        DropAt(DropType::Coin, {1.0f, -0.9f + 0.2f * static_cast<float>(i)});
    }
    Frames(1);
    EXPECT_EQ(drops->DropCount(), 0u);
    // Staggered by 0.002 s each, the last starts 0.018 s after the first, so
    // the ten arrive over more than one frame; each applies once.
    std::vector<int> arrivalsPerFrame;
    int last = Gold();
    for (int frame = 0; frame < 30; ++frame) {
        Frames(1);
        // Records the gain of each frame rather than the running total, so the spread of the
        // arrivals can be seen.
        arrivalsPerFrame.push_back(Gold() - last);
        last = Gold();
    }
    int framesWithArrivals = 0;
    int firstArrival = -1;
    for (int frame = 0; frame < static_cast<int>(arrivalsPerFrame.size()); ++frame) {
        if (arrivalsPerFrame[static_cast<std::size_t>(frame)] > 0) {
            ++framesWithArrivals;
            firstArrival = firstArrival < 0 ? frame : firstArrival;
        }
    }
    // The spread of 0.018 s is longer than a frame of about 0.0167 s, so the arrivals cannot all
    // fall into one frame.
    EXPECT_GE(framesWithArrivals, 2);
    // A 0.25 s flight: nothing arrives in the first fourteen frames.
    EXPECT_GE(firstArrival, 13);
    // 0.25 s is 15 frames, which is index 14 when counting from 0. One frame either way is
    // allowed.
    EXPECT_LE(firstArrival, 15);
    EXPECT_EQ(Gold(), 10);
    EXPECT_EQ(audio.Count(Save::NameHash("Coin Pick Up")), 10);
    Seconds(1.0);
    EXPECT_EQ(Gold(), 10) << "nothing is picked twice";
    EXPECT_EQ(ActiveInPool(DropType::Coin), 0u);
}

TEST_F(DropManagerTest, CoinsCarryTheMultipliersFractionsOver)
{
    player->RecalculateGoldMultiplier(1.5f);
    SetMagnetRadius(1.0f);
    std::vector<int> deposits;
    int last = Gold();
    for (int i = 0; i < 6; ++i) {
        DropAt(DropType::Coin, {0.2f, 0.0f});
        // Long enough for the pull and the 0.25 s flight, so each coin has paid out before the
        // next is dropped.
        Seconds(0.4);
        deposits.push_back(Gold() - last);
        last = Gold();
    }
    // Each coin is worth 1.5. The first pays 1 and keeps 0.5, the second makes 1.5 + 0.5 = 2 and
    // keeps nothing, and so on, which adds up to 6 × 1.5 = 9.
    EXPECT_EQ(deposits, (std::vector<int>{1, 2, 1, 2, 1, 2}));
    EXPECT_EQ(Gold(), 9);
}

TEST_F(DropManagerTest, ADropMadeWhileTheJobRunsWaitsAndJoinsInTheLateStep)
{
    SetMagnetRadius(1.0f);
    DropAt(DropType::SmallGem, {FAR_AWAY.x, FAR_AWAY.y}); // so a job runs
    DropBehavior* late = nullptr;
    bool wasRunning = false;
    std::size_t waiting = 0;
    Later([&] {
        wasRunning = drops->IsJobRunning();
        late = DropAt(DropType::SmallGem, {0.1f, 0.0f}); // right at the player
        // Read inside the frame, because the late step has emptied the queue by the time Frames
        // returns.
        waiting = drops->WaitingCount();
    });
    Frames(1);
    ASSERT_TRUE(wasRunning);
    EXPECT_EQ(waiting, 1u);
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(drops->WaitingCount(), 0u);
    EXPECT_EQ(drops->DropCount(), 2u) << "joined the list, not tested this frame";
    Frames(1);
    EXPECT_EQ(drops->DropCount(), 1u) << "tested and pulled from the next frame on";
    Seconds(0.3);
    EXPECT_FLOAT_EQ(experience->XP(), GEM_XP);
}

TEST_F(DropManagerTest, AMagnetPullsEveryMagnetDropAndLeavesTheRest)
{
    SetMagnetRadius(1.0f);
    for (int i = 0; i < 12; ++i) {
        DropAt(DropType::SmallGem, {20.0f + static_cast<float>(i), -15.0f});
        DropAt(DropType::Coin, {-20.0f, static_cast<float>(i)});
    }
    DropAt(DropType::Food, {30.0f, 30.0f});
    DropAt(DropType::Chest, {-30.0f, 30.0f});
    DropAt(DropType::Magnet, {0.3f, 0.0f});
    Frames(1);
    // 27 were dropped: 12 gems, 12 coins, food, chest and magnet. The magnet alone has left the
    // list.
    EXPECT_EQ(drops->DropCount(), 26u) << "only the magnet is in reach";
    Seconds(DropManager::PULL_DURATION);
    EXPECT_EQ(drops->DropCount(), 2u) << "food and chest are not affected by the magnet";
    // The magnet's arrival only started the flights of the other 24, so they need time of their
    // own.
    Seconds(1.0);
    // 24 XP is more than the first level's 10, so XP() alone would show only what is left after
    // levelling.
    EXPECT_FLOAT_EQ(TotalXP(), 12.0f * GEM_XP);
    EXPECT_EQ(Gold(), 12);
    EXPECT_EQ(ActiveInPool(DropType::SmallGem), 0u);
    EXPECT_EQ(ActiveInPool(DropType::Coin), 0u);
    EXPECT_EQ(ActiveInPool(DropType::Food), 1u);
    EXPECT_EQ(ActiveInPool(DropType::Chest), 1u);
    EXPECT_EQ(audio.Count(Save::NameHash("Magnet Pick Up")), 1);
}

TEST_F(DropManagerTest, AMagnetTakenWhileTheJobRunsPullsOnceTheJobIsDone)
{
    SetMagnetRadius(1.0f);
    for (int i = 0; i < 5; ++i) {
        DropAt(DropType::SmallGem, {10.0f, static_cast<float>(i)});
    }
    DropAt(DropType::Food, {-10.0f, 0.0f});
    bool deferred = false;
    Later([&] {
        // A failed assertion here leaves only the lambda. deferred then stays false and the check
        // after the frame fails as well.
        ASSERT_TRUE(drops->IsJobRunning());
        drops->PickUpAllDrop();
        deferred = drops->DropCount() == 6u; // nothing touched while the job reads
    });
    Frames(1);
    EXPECT_TRUE(deferred);
    EXPECT_EQ(drops->DropCount(), 1u) << "pulled in the late step, once";
    Seconds(0.5);
    // Five gems make exactly the 10 XP of the first level, so the total has to count spent levels
    // too.
    EXPECT_FLOAT_EQ(TotalXP(), 5.0f * GEM_XP);
    // The food is picked up by walking to it.
    MovePlayer({-10.0f, 0.0f});
    player->TakeDamage(50.0f);
    // Read before the next frame runs, so the food cannot have healed anything yet.
    const float hurt = player->healthbar->HP();
    Seconds(0.5);
    EXPECT_EQ(drops->DropCount(), 0u);
    // Healing stops at the maximum: from 80 of 100, say, 30 HP of food gives 100 and not 110.
    EXPECT_FLOAT_EQ(player->healthbar->HP(), std::min(player->healthbar->MaxHP(), hurt + 30.0f));
}

TEST_F(DropManagerTest, ABombHitsEveryEnemyWithAHundredTimesThePlayersDamage)
{
    RecordingSpawner* spawner = GameObject::Create("Spawner")->AddComponent<RecordingSpawner>();
    // The pickup reaches the spawner through the stage controller, so this is all it takes to put
    // the recording one in its place.
    registry->spawner = spawner;
    player->RecalculateDamage(2.5f); // base 1
    SetMagnetRadius(1.0f);
    DropAt(DropType::Bomb, {0.5f, 0.0f});
    Seconds(0.4);
    ASSERT_EQ(spawner->dealt.size(), 1u);
    EXPECT_FLOAT_EQ(spawner->dealt[0], 100.0f * 2.5f);
    EXPECT_EQ(ActiveInPool(DropType::Bomb), 0u);
    EXPECT_EQ(audio.Count(Save::NameHash("Bomb Pick Up")), 1);
}

TEST_F(DropManagerTest, AChestHandsOverToTheStagesAbilityManager)
{
    SetMagnetRadius(1.0f);
    DropAt(DropType::Chest, {0.0f, 0.5f});
    Seconds(0.4);
    EXPECT_EQ(abilities->chests, 1);
    EXPECT_EQ(ActiveInPool(DropType::Chest), 0u);
}

TEST_F(DropManagerTest, APickUpPlaysItsEffectWhereItArrivedAndPutsItAwayLater)
{
    SetMagnetRadius(1.0f);
    DropAt(DropType::SmallGem, {0.5f, 0.5f});
    // The effect pool is there as soon as a gem has been made, before any pickup.
    auto* effects = DropBehavior::ParticlePoolOf(DropType::SmallGem);
    ASSERT_NE(effects, nullptr);
    EXPECT_EQ(DropBehavior::ParticlePoolOf(DropType::Coin), nullptr) << "coins have no effect here";
    auto activeEffects = [effects] {
        std::size_t n = 0;
        for (const auto& e : effects->Entities()) {
            n += e && e->GetGameObject()->ActiveSelf() ? 1 : 0;
        }
        return n;
    };
    EXPECT_EQ(activeEffects(), 0u);
    Seconds(DropManager::PULL_DURATION);
    ASSERT_EQ(activeEffects(), 1u);
    for (const auto& e : effects->Entities()) {
        if (e->GetGameObject()->ActiveSelf()) {
            // Arrived: at the player's centre.
            EXPECT_LT(Vector2::Distance(e->GetTransform()->Position().XY(), Gameplay::PlayerBehavior::CenterPosition()),
                      0.05f);
        }
    }
    // Slightly longer than the 0.5 s set as particleDisableDelay in RegisterDrop.
    Seconds(0.6); // its authored 0.5 s
    EXPECT_EQ(activeEffects(), 0u);

    // A drop destroyed (the stage is going away) takes every effect pool with it.
    Destroy(drops->PoolOf(DropType::Coin)->Entities()[0]->GetGameObject());
    Frames(1);
    // Destroying one coin also removes the gems' effect pool, so the effects pointer must not be
    // used from here on.
    EXPECT_EQ(DropBehavior::ParticlePoolCount(), 0u);
}

} // namespace
} // namespace DropsTesting
