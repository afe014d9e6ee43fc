// How the projectile abilities fire, aim, time their bursts and react to an
// upgrade, each in the shipped game scene with enemies placed by the test.
#include "RangedSceneSupport.h"

#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/time/Clock.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace RangedTesting;
using namespace Fernhollow::Abilities;

// Adds enemies whose damage can be read back, typed access to an ability behaviour and upgrades in
// mid-run. What a test measures starts either at StartRun or at LevelUp, since both leave a first
// volley out before another frame is stepped.
class RangedBehaviourTest : public RangedScene {
protected:
    // An enemy that stands where it is put.
    static Enemy::EnemyBehavior* StandingEnemy(Vector2 offsetFromPlayer)
    {
        Enemy::EnemyBehavior* enemy = StageController::EnemiesSpawner()->Spawn(
            Enemy::EnemyType::Pumpkin, PlayerBehavior::CenterPosition() + offsetFromPlayer, nullptr);
        if (enemy != nullptr) {
            enemy->SetIsMoving(false);
            // Sturdy enough to be seen hurt rather than gone.
            enemy->SetHP(1.0e5f);
        }
        return enemy;
    }

    // Holds only for enemies made by StandingEnemy: the limit is the hit points given there, so
    // the two numbers must change together.
    static bool Hurt(const Enemy::EnemyBehavior* enemy) { return enemy->HP() < 1.0e5f; }

    template <class B>
    static B* Held(AbilityType type)
    {
        // The cast gives null when the acquired behaviour is of another class, so a test that
        // asserts on the result stops there instead of dereferencing it.
        return dynamic_cast<B*>(StageController::AbilityManager()->GetAcquiredAbility(type));
    }

    // Selecting an ability that is already held raises it by one level, for example from 2 to 3
    // for the stakes below.
    static void LevelUp(AbilityType type)
    {
        AbilityManager* manager = StageController::AbilityManager();
        manager->SelectAbility(manager->GetAbilityData(type));
    }

    // Rounds to whole frames. FRAME is a float slightly above 1/60, so 0.7 / FRAME comes out just
    // under 42 and plain truncation would step 41 frames.
    static void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds / FRAME))); }
};

TEST_F(RangedBehaviourTest, AFireballExplodesOnTheFirstEnemyItTouchesAndHurtsEverythingWithinItsRadius)
{
    ASSERT_TRUE(StartRun(AbilityType::Fireball, 3));
    Seconds(2.5); // the opening burst, thrown at nothing, has burnt out
    // Seen from the player the three stand about 3.0, 3.13 and 4.61 away, so the first is clearly
    // the nearest and the aim has one right answer. From the touched enemy the others are 0.9 and
    // 3.5 away.
    Enemy::EnemyBehavior* touched = StandingEnemy({3.0f, 0.0f});
    Enemy::EnemyBehavior* beside = StandingEnemy({3.0f, 0.9f});
    Enemy::EnemyBehavior* far = StandingEnemy({3.0f, 3.5f});
    ASSERT_TRUE(touched && beside && far);
    // The upgrade puts away what flies and throws a fresh burst at once.
    LevelUp(AbilityType::Fireball);
    auto* fireball = Held<FireballAbilityBehavior>(AbilityType::Fireball);
    ASSERT_NE(fireball, nullptr);
    // No frame has run since the upgrade, so only the first fireball of the new burst is out.
    ASSERT_EQ(fireball->Projectiles().size(), 1u);
    FireballProjectileBehavior* first = fireball->Projectiles()[0];
    // The flight direction is the transform's up axis, a quarter turn ahead of its rotation. A
    // rotation of -90 gives 0 degrees, straight along +x to the enemies, and a cosine of 1; the
    // tolerance allows about 18 degrees either way.
    const float up = first->GetTransform()->Rotation() + 90.0f;
    EXPECT_NEAR(std::cos(up * Engine::Core::Mathf::DEG_TO_RAD), 1.0f, 0.05f) << "aimed at the nearest enemy";
    Seconds(0.7);
    EXPECT_TRUE(first->HasExploded());
    EXPECT_TRUE(Hurt(touched));
    EXPECT_TRUE(Hurt(beside)) << "0.9 beside the one it touched, inside the radius";
    EXPECT_FALSE(Hurt(far));
    EXPECT_GT(StageController::AbilityManager()->GetDamageRecord(AbilityType::Fireball).damage, 0.0);
}

TEST_F(RangedBehaviourTest, AFireballThatTouchesNothingExplodesAtTheEndOfItsFlightAndIsPutAwayASecondLater)
{
    ASSERT_TRUE(StartRun(AbilityType::Fireball, 0));
    auto* fireball = Held<FireballAbilityBehavior>(AbilityType::Fireball);
    ASSERT_NE(fireball, nullptr);
    ASSERT_EQ(fireball->Projectiles().size(), 1u) << "with no enemy it still flies, in a random direction";
    FireballProjectileBehavior* shot = fireball->Projectiles()[0];
    const Vector2 start = PlayerBehavior::CenterPosition();
    const auto& level = fireball->Level();
    // The two checks fall about 0.1 s before and 0.1 s after the end of the flight, a margin of
    // some six frames that absorbs the rounding in Seconds.
    Seconds(level.fireballLifetime - 0.1f);
    EXPECT_FALSE(shot->HasExploded());
    Seconds(0.2);
    EXPECT_TRUE(shot->HasExploded());
    // Measured a little after the blast, so movement past the end of the flight would add to the
    // distance.
    EXPECT_NEAR((shot->GetTransform()->Position().XY() - start).Magnitude(), level.speed * level.fireballLifetime,
                0.05f);
    EXPECT_FALSE(shot->visuals->ActiveSelf()) << "the flame is gone while the blast plays";
    EXPECT_TRUE(shot->GetGameObject()->ActiveSelf());
    // The blast is already some frames old here, so one more full linger time goes past its end.
    Seconds(FireballProjectileBehavior::LINGER_SECONDS);
    EXPECT_FALSE(shot->GetGameObject()->ActiveSelf());
    // One local copy, so that both iterators come from the same container.
    const auto live = fireball->Projectiles();
    EXPECT_EQ(std::find(live.begin(), live.end(), shot), live.end()) << "its end dropped it from the live list";
}

TEST_F(RangedBehaviourTest, WithHalfTheCooldownABurstKeepsItsSpacingAndTheRestIsShortened)
{
    ASSERT_TRUE(StartRun(AbilityType::Fireball, 3));
    // Set before the upgrade, so that the burst it throws and the rest that follows both run under
    // the halved cooldown.
    PlayerBehavior::Player()->RecalculateCooldownMultiplier(0.5f);
    LevelUp(AbilityType::Fireball);
    auto* fireball = Held<FireballAbilityBehavior>(AbilityType::Fireball);
    const auto& level = fireball->Level();
    ASSERT_EQ(level.projectilesCount, 3);
    // Each fireball stays out for longer than a burst, so every launch shows as
    // one coming out.
    std::vector<double> launches{0.0};
    // Whether each pool entity was out at the last poll. A launch is a change from away to out, so
    // a fireball in flight is counted once and a reused entity counts again.
    std::vector<bool> was;
    const double start = Engine::Time::Clock::Now();
    const auto poll = [&] {
        const auto& entities = fireball->ProjectilePool()->Entities();
        // The pool may have grown since the last poll; a new entity starts as away and is
        // therefore counted when first seen out.
        was.resize(entities.size(), false);
        for (std::size_t i = 0; i < entities.size(); ++i) {
            const bool out = entities[i] && entities[i]->GetGameObject()->ActiveSelf();
            if (out && !was[i]) {
                launches.push_back(Engine::Time::Clock::Now() - start);
            }
            was[i] = out;
        }
    };
    // The first poll only fills in the flags. The fireball it finds was thrown by the upgrade and
    // already stands in the list as 0.0, so the entry it appends is erased again.
    poll();
    launches.erase(launches.begin() + 1, launches.end());
    ASSERT_EQ(fireball->Projectiles().size(), 1u);
    for (int frame = 0; frame < 90; ++frame) {
        Frames(1);
        poll();
    }
    // Every wait ends on the first frame at or after its time, so each gap may
    // run up to a frame long per wait it holds.
    const double between = level.timeBetweenFireballs;
    // A burst of three uses three spacings, and the rest makes up the remainder, so bursts start
    // half a cooldown apart apart from frame rounding.
    const double rest = level.abilityCooldown * 0.5 - between * 3;
    ASSERT_GE(launches.size(), 6u);
    // Launches 0 to 2 are the first burst and 3 to 5 the second. Index 3 is left out because the
    // gap before it holds the rest.
    for (std::size_t i : {1u, 2u, 4u, 5u}) {
        // Centred half a frame late with half a frame of tolerance, this accepts gaps from the
        // exact spacing up to one frame more.
        EXPECT_NEAR(launches[i] - launches[i - 1], between + FRAME / 2, FRAME / 2 + 1e-4) << "within a burst, " << i;
    }
    // After the last of a burst: its own spacing, then what is left of half the
    // cooldown.
    EXPECT_NEAR(launches[3] - launches[2], between + rest + FRAME, FRAME + 1e-4);
}

TEST_F(RangedBehaviourTest, AMeteorNeverLandsWithinHalfAUnitOfThePlayerAndAlwaysInsideTheView)
{
    ASSERT_TRUE(StartRun(AbilityType::Meteor, 0));
    const Vector2 player = PlayerBehavior::CenterPosition();
    // The point is drawn at random, so the limits are tried on many draws; ASSERT stops at the
    // first bad one instead of reporting thousands.
    for (int i = 0; i < 2000; ++i) {
        const Vector2 p = MeteorAbilityBehavior::ImpactPoint(player);
        ASSERT_GE((p - player).Magnitude(), MeteorAbilityBehavior::MIN_PLAYER_DISTANCE);
        ASSERT_GE(p.x, Gameplay::CameraManager::LeftBound());
        ASSERT_LE(p.x, Gameplay::CameraManager::RightBound());
        ASSERT_GE(p.y, Gameplay::CameraManager::BottomBound());
        ASSERT_LE(p.y, Gameplay::CameraManager::TopBound());
    }
    auto* meteor = Held<MeteorAbilityBehavior>(AbilityType::Meteor);
    ASSERT_EQ(meteor->Projectiles().size(), 1u);
    MeteorProjectileBehavior* rock = meteor->Projectiles()[0];
    EXPECT_GT(rock->GetTransform()->Position().y, Gameplay::CameraManager::TopBound())
        << "it comes from beyond the view";
    EXPECT_FALSE(rock->HasExploded());
    Seconds(1.5);
    EXPECT_TRUE(rock->HasExploded());
    // Once it has exploded, the rock must rest on the point chosen for it, not merely near it.
    EXPECT_LT((rock->GetTransform()->Position().XY() - rock->ImpactPosition()).Magnitude(), 1e-3f);
}

TEST_F(RangedBehaviourTest, FourTwinDaggersLeaveUpLeftDownAndRight)
{
    ASSERT_TRUE(StartRun(AbilityType::TwinDagger, 4));
    auto* twin = Held<TwinDaggerAbilityBehavior>(AbilityType::TwinDagger);
    ASSERT_EQ(twin->Level().projectileCount, 4);
    const auto daggers = twin->Projectiles();
    ASSERT_EQ(daggers.size(), 4u);
    // Quarter turns counter-clockwise from up: dagger i leaves at i times 90 degrees, so i = 1
    // points left. The order is part of what is tested.
    const Vector2 expected[] = {{0.0f, 1.0f}, {-1.0f, 0.0f}, {0.0f, -1.0f}, {1.0f, 0.0f}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(daggers[i]->Direction().x, expected[i].x, 1e-5f) << i;
        EXPECT_NEAR(daggers[i]->Direction().y, expected[i].y, 1e-5f) << i;
        EXPECT_TRUE(daggers[i]->KickBack);
    }
}

TEST_F(RangedBehaviourTest, ARecoilerVolleyLeavesUpAndDownAndCirclesOutwards)
{
    ASSERT_TRUE(StartRun(AbilityType::Recoiler, 0));
    auto* recoiler = Held<RecoilerAbilityBehavior>(AbilityType::Recoiler);
    const Vector2 center = PlayerBehavior::CenterPosition();
    // Long enough for the blades to leave the centre, yet short enough that their circling has
    // hardly moved them sideways.
    Frames(3);
    const auto blades = recoiler->Projectiles();
    ASSERT_EQ(blades.size(), 2u);
    EXPECT_GT(blades[0]->GetTransform()->Position().y, center.y);
    EXPECT_LT(std::fabs(blades[0]->GetTransform()->Position().x - center.x), 0.05f);
    EXPECT_LT(blades[1]->GetTransform()->Position().y, center.y);
    // Starting from zero, the first step only has to show the blade away from the centre; each
    // later one must beat the distance of half a second before.
    float last = 0.0f;
    for (int step = 0; step < 4; ++step) {
        Seconds(0.5);
        const float r = (blades[0]->GetTransform()->Position().XY() - center).Magnitude();
        EXPECT_GT(r, last) << "it drifts outwards";
        last = r;
    }
}

TEST_F(RangedBehaviourTest, UpgradingTheIceShardTakesTheShardsInFlightAndThrowsAFreshVolley)
{
    ASSERT_TRUE(StartRun(AbilityType::IceShard, 3));
    auto* shards = Held<IceShardAbilityBehavior>(AbilityType::IceShard);
    Seconds(0.5);
    ASSERT_EQ(shards->Projectiles().size(), 2u);
    const Vector2 center = PlayerBehavior::CenterPosition();
    // Having the old shards more than a unit out keeps them from being mistaken for fresh ones,
    // which are expected within 0.01 of the centre.
    for (auto* shard : shards->Projectiles()) {
        EXPECT_GT((shard->GetTransform()->Position().XY() - center).Magnitude(), 1.0f);
    }
    LevelUp(AbilityType::IceShard);
    ASSERT_EQ(shards->Level().projectilesCount, 3);
    const auto fresh = shards->Projectiles();
    EXPECT_EQ(fresh.size(), 3u) << "the old volley is gone, the new one is out";
    int out = 0;
    // Counts what is active in the pool, not what the ability lists. Two old shards left flying
    // would make this 5 even if the list held only the new three.
    for (const auto& entity : shards->ProjectilePool()->Entities()) {
        out += entity && entity->GetGameObject()->ActiveSelf() ? 1 : 0;
    }
    EXPECT_EQ(out, 3);
    for (auto* shard : fresh) {
        EXPECT_LT((shard->GetTransform()->Position().XY() - center).Magnitude(), 0.01f);
    }
    // The volley goes after its lifetime.
    Seconds(shards->Level().projectileLifetime + 0.1f);
    // The loop runs over the copy taken after the upgrade, so it checks all three shards whatever
    // the ability lists by now.
    for (auto* shard : fresh) {
        EXPECT_FALSE(shard->GetGameObject()->ActiveSelf());
    }
}

TEST_F(RangedBehaviourTest, SilverStakesThrownAtAcquisitionBounceForTheRestOfTheRun)
{
    ASSERT_TRUE(StartRun(AbilityType::SilverStakes, 2));
    auto* stakes = Held<SilverStakesAbilityBehavior>(AbilityType::SilverStakes);
    const auto thrown = stakes->Projectiles();
    ASSERT_EQ(thrown.size(), static_cast<std::size_t>(stakes->Level().projectilesCount));
    Seconds(20.0);
    // Compares the pointers and their order, so a stake that was put away and replaced by another
    // would fail even with the count unchanged.
    ASSERT_EQ(stakes->Projectiles(), thrown);
    for (auto* stake : thrown) {
        const Vector2 p = stake->GetTransform()->Position().XY();
        // A unit of slack on each side lets a stake overlap the edge as it bounces.
        EXPECT_GT(p.x, Gameplay::CameraManager::LeftBound() - 1.0f);
        EXPECT_LT(p.x, Gameplay::CameraManager::RightBound() + 1.0f);
        EXPECT_GT(p.y, Gameplay::CameraManager::BottomBound() - 1.0f);
        EXPECT_LT(p.y, Gameplay::CameraManager::TopBound() + 1.0f);
    }
    // A later level changes nothing on the field.
    LevelUp(AbilityType::SilverStakes);
    EXPECT_EQ(stakes->LevelId(), 3);
    EXPECT_EQ(stakes->Projectiles(), thrown);
    for (auto* stake : thrown) {
        EXPECT_TRUE(stake->GetGameObject()->ActiveSelf());
    }
}

} // namespace
