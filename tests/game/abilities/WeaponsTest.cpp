/*
 * Gives weapons to the player through the ability manager, steps game time with Frames and RunFor,
 * and checks the shots, slashes and waves that result. Aiming and hurting are set up separately:
 * EnemyAt gives the spawner a position to aim at, while FakeEnemy is a body that records hits and
 * health, so many tests need only one of them. The recorded attack sounds serve as a count and a
 * timeline of attacks, including those whose projectiles are already gone. Levels are mostly built
 * by small helpers, so cooldowns and damage are known numbers.
 */
#include "ContentSupport.h"

#include "engine/time/Clock.h"
#include "game/abilities/AbilityCatalog.h"
#include "game/abilities/weapons/AncientScepterAbility.h"
#include "game/abilities/weapons/SacredBladeAbility.h"
#include "game/abilities/weapons/SteelSwordAbility.h"
#include "game/abilities/weapons/WoodenWandAbility.h"

namespace {

using namespace AbilityTesting;
using Engine::Core::Vector2;
using T = AbilityType;

// A weapon of the shipped kind on its shipped template, with levels of the test's own.
template <class TData, class TLevel>
std::shared_ptr<TData> WeaponData(std::vector<TLevel> levels)
{
    // Only TData has to be named by the caller; TLevel follows from the vector. The manager
    // receives this object as a raw pointer, so the caller must keep the returned shared_ptr while
    // the weapon is held.
    auto data = std::make_shared<TData>();
    data->title = "test weapon";
    data->isActiveAbility = true;
    // The template name is looked up by the data's own type, and the result is used without a
    // check, so that type must be in the catalog.
    data->abilityTemplate =
        Fernhollow::Pool::ObjectTemplate(std::string(AbilityCatalog::Find(data->Type())->templateName));
    data->levels = std::move(levels);
    return data;
}

// With the default speed of 4 and the lifetime of 5 s a shot covers 20 units, so one aimed at an
// enemy 100 units away stays in flight until it expires.
WoodenWandWeaponAbilityLevel WandLevel(float cooldown, float speed = 4.0f, float damage = 1.0f)
{
    WoodenWandWeaponAbilityLevel level;
    level.abilityCooldown = cooldown;
    level.projectileSpeed = speed;
    level.damage = damage;
    level.projectileSize = 1.0f;
    level.projectileLifetime = 5.0f;
    return level;
}

class WeaponsTest : public ContentWorld {
protected:
    // The clock's limit is static and outlives a test, so a raised value would leak into the next
    // one. Restoring it here also covers tests that stop early on a failed assertion.
    void TearDown() override
    {
        Engine::Time::Clock::SetMaximumDeltaTime(0.1f);
        ContentWorld::TearDown();
    }

    void EnemyAt(Vector2 position) { spawner->PutEnemyAt(position); }

    // Stores the data in the fixture before passing its raw pointer on, so it outlives the call.
    // Upgrade tests pass the same object to SelectAbility again. The result has to be checked for
    // null by the caller.
    WandWeaponAbilityBehavior* AddWand(std::shared_ptr<WoodenWandWeaponAbilityData> data)
    {
        wandData = std::move(data);
        manager->AddAbility(wandData.get(), 0);
        return Held<WandWeaponAbilityBehavior>(T::WoodenWand);
    }

    static std::vector<Vector2> Positions(const std::vector<SimplePlayerProjectileBehavior*>& shots)
    {
        std::vector<Vector2> positions;
        for (auto* shot : shots) {
            positions.push_back(shot->GetTransform()->Position().XY());
        }
        return positions;
    }

    std::shared_ptr<WoodenWandWeaponAbilityData> wandData;
};

TEST_F(WeaponsTest, TheWandShootsTheNearestEnemyAndHurtsIt)
{
    // The body that takes the hit and the spawner's target are separate, so both are placed at the
    // same point.
    FakeEnemy* enemy = FakeEnemy::Create({2.0f, 0.0f});
    EnemyAt({2.0f, 0.0f});
    manager->AddAbility(database->GetAbility(T::WoodenWand), 0);
    auto* wand = Held<WandWeaponAbilityBehavior>(T::WoodenWand);
    ASSERT_NE(wand, nullptr);
    Frames(1);
    ASSERT_EQ(wand->Projectiles().size(), 1u);
    const auto* shot = wand->Projectiles()[0];
    EXPECT_NEAR(shot->Direction().x, 1.0f, 1e-5f);
    EXPECT_NEAR(shot->Direction().y, 0.0f, 1e-5f);
    EXPECT_EQ(audio.Count(WandWeaponAbilityBehavior::WAND_PROJECTILE_LAUNCH_HASH), 1);
    // After a single shot the pool already holds its full size, so bolts are not created one by
    // one as they are fired.
    EXPECT_EQ(wand->ProjectilePool()->Count(), static_cast<std::size_t>(WandWeaponAbilityBehavior::POOL_SIZE));
    EXPECT_EQ(wand->ProjectilePool()->Name(), "Wand Projectiule");

    RunFor(0.6);
    // Player damage 10 × the first level's multiplier 1.
    EXPECT_EQ(enemy->hits, 1);
    // From 100 HP, one hit of 10 leaves 90.
    EXPECT_FLOAT_EQ(enemy->hp, 90.0f);
    EXPECT_TRUE(wand->Projectiles().empty()) << "a shot that hit is dropped from the list";
}

TEST_F(WeaponsTest, WithNoEnemyTheWandShootsStraightUp)
{
    auto* wand = AddWand(WeaponData<WoodenWandWeaponAbilityData>(std::vector{WandLevel(1.0f)}));
    ASSERT_NE(wand, nullptr);
    Frames(1);
    ASSERT_EQ(wand->Projectiles().size(), 1u);
    EXPECT_EQ(wand->Projectiles()[0]->Direction(), Engine::Core::Vector3(0.0f, 1.0f, 0.0f));
    // The player's multipliers are untouched here, so the shot carries the level's own speed and
    // lifetime.
    EXPECT_FLOAT_EQ(wand->Projectiles()[0]->Speed(), 4.0f);
    EXPECT_FLOAT_EQ(wand->Projectiles()[0]->LifeTime(), 5.0f);
}

TEST_F(WeaponsTest, ALateFrameFiresEveryShotThatFellDueFromWhereItWouldBe)
{
    // At the usual limit of 0.1 s the long frame below would be cut short, and the missed shots
    // would not fall due.
    Engine::Time::Clock::SetMaximumDeltaTime(2.0f);
    EnemyAt({100.0f, 0.0f});
    auto* wand = AddWand(WeaponData<WoodenWandWeaponAbilityData>(std::vector{WandLevel(0.5f, 4.0f)}));
    const double start = Engine::Time::Clock::Now();
    Frames(1);
    ASSERT_EQ(wand->Projectiles().size(), 1u);
    // The first shot was due at the acquisition; the next frame comes 1.2 s after that.
    const float gap = static_cast<float>(1.2 - (Engine::Time::Clock::Now() - start));
    // Shots fall due at 0, 0.5 and 1.0 s. This one frame lands at 1.2 s and has to fire the last
    // two together.
    Frames(1, gap);
    const auto shots = wand->Projectiles();
    ASSERT_EQ(shots.size(), 3u);
    // The second shot is 0.7 s late and the third 0.2 s, so at speed 4 they must appear 2.8 and
    // 0.8 units along their path.
    EXPECT_NEAR(shots[1]->GetTransform()->Position().x, 0.7f * 4.0f, 1e-3f);
    EXPECT_NEAR(shots[2]->GetTransform()->Position().x, 0.2f * 4.0f, 1e-3f);
    EXPECT_EQ(audio.Count(WandWeaponAbilityBehavior::WAND_PROJECTILE_LAUNCH_HASH), 3);
}

TEST_F(WeaponsTest, HalvingTheCooldownMultiplierDoublesTheRate)
{
    EnemyAt({100.0f, 0.0f});
    AddWand(WeaponData<WoodenWandWeaponAbilityData>(std::vector{WandLevel(0.5f)}));
    // Lets the shot fired on acquisition go before counting starts.
    RunFor(0.05);
    const int hash = WandWeaponAbilityBehavior::WAND_PROJECTILE_LAUNCH_HASH;
    int before = audio.Count(hash);
    RunFor(5.0);
    // 5 s at one shot per 0.5 s gives 10, and the halved cooldown of 0.25 s gives 20 below. The
    // margin of one allows for a shot falling on either edge of the window.
    EXPECT_NEAR(audio.Count(hash) - before, 10, 1);
    // Changed while the wand is held, so the new rate must apply without acquiring it again.
    player->RecalculateCooldownMultiplier(0.5f);
    before = audio.Count(hash);
    RunFor(5.0);
    EXPECT_NEAR(audio.Count(hash) - before, 20, 1);
}

TEST_F(WeaponsTest, AnUpgradeTakesTheShotsInFlightAndFiresAgainAtOnce)
{
    EnemyAt({100.0f, 0.0f});
    auto* wand = AddWand(WeaponData<WoodenWandWeaponAbilityData>(
        std::vector{WandLevel(0.3f, 2.0f, 1.0f), WandLevel(10.0f, 2.0f, 3.0f)}));
    RunFor(1.0);
    // Copied before the upgrade empties the wand's list. At one shot per 0.3 s four are due within
    // the second, and none has expired or reached the target yet.
    const auto inFlight = wand->Projectiles();
    ASSERT_GE(inFlight.size(), 3u);
    manager->SelectAbility(wandData.get());
    EXPECT_EQ(wand->LevelId(), 1);
    EXPECT_TRUE(wand->Projectiles().empty());
    for (auto* shot : inFlight) {
        EXPECT_FALSE(shot->GetGameObject()->ActiveSelf());
    }
    Frames(1);
    ASSERT_EQ(wand->Projectiles().size(), 1u);
    // Neither the old 0.3 s nor the new 10 s cooldown can pass in one frame, so this shot shows
    // that the upgrade restarted the timer; its multiplier of 3 shows that it uses the second
    // level.
    EXPECT_FLOAT_EQ(wand->Projectiles()[0]->DamageMultiplier, 3.0f);
}

SteelSwordWeaponAbilityLevel SwordLevel(int slashes, float between, float cooldown)
{
    SteelSwordWeaponAbilityLevel level;
    level.abilityCooldown = cooldown;
    level.slashesCount = slashes;
    level.damage = 2.0f;
    level.slashSize = 1.0f;
    level.timeBetweenSlashes = between;
    return level;
}

TEST_F(WeaponsTest, ASwordBurstSlashesOnItsBeatAndRepeatsEveryCooldown)
{
    auto data = WeaponData<SteelSwordWeaponAbilityData>(std::vector{SwordLevel(3, 0.2f, 1.5f)});
    const double start = Engine::Time::Clock::Now();
    manager->AddAbility(data.get(), 0);
    RunFor(3.1);
    const auto times = audio.Times(SwordWeaponAbilityBehavior::STEEL_SWORD_ATTACK_HASH);
    // The cooldown runs from the start of one burst to the start of the next: bursts begin at 0,
    // 1.5 and 3.0 s. Counted from the last slash, the second would begin at 1.9 s. The run ends at
    // 3.1 s, before the third burst's next slash at 3.2 s.
    const std::vector<double> expected{0.0, 0.2, 0.4, 1.5, 1.7, 1.9, 3.0};
    ASSERT_EQ(times.size(), expected.size());
    for (std::size_t i = 0; i < times.size(); ++i) {
        // Each wait ends on a frame boundary.
        EXPECT_NEAR(times[i] - start, expected[i], 2.5 * FRAME) << i;
    }
}

TEST_F(WeaponsTest, SlashesTurnFromTheLookDirection)
{
    auto data = WeaponData<SteelSwordWeaponAbilityData>(std::vector{SwordLevel(2, 0.05f, 5.0f)});
    manager->AddAbility(data.get(), 0);
    // Covers both slashes, at 0 and 0.05 s, and ends while both are still listed.
    RunFor(0.1);
    auto* sword = Held<SwordWeaponAbilityBehavior>(T::SteelSword);
    ASSERT_NE(sword, nullptr);
    const auto slashes = sword->Slashes();
    ASSERT_EQ(slashes.size(), 2u);
    // The player looks right: the first slash faces it, the second turns round.
    EXPECT_NEAR(slashes[0]->GetTransform()->Rotation(), 0.0f, 1e-3f);
    // A half turn may be reported as 180 or -180 degrees.
    EXPECT_NEAR(std::fabs(slashes[1]->GetTransform()->Rotation()), 180.0f, 1e-3f);
    EXPECT_FLOAT_EQ(slashes[0]->DamageMultiplier, 2.0f);
    EXPECT_FALSE(slashes[0]->KickBack);
}

TEST_F(WeaponsTest, ASlashHurtsOnlyInItsFirstTenthOfASecond)
{
    FakeEnemy* early = FakeEnemy::Create({0.6f, 0.0f});
    FakeEnemy* late = FakeEnemy::Create({50.0f, 0.0f});
    auto data = WeaponData<SteelSwordWeaponAbilityData>(std::vector{SwordLevel(1, 0.2f, 10.0f)});
    manager->AddAbility(data.get(), 0);
    RunFor(0.15);
    // Moved into reach at 0.15 s, once the hurting window has closed. The 10 s cooldown ensures
    // that no second slash can hit it.
    late->GetTransform()->SetPosition({0.6f, 0.0f, 0.0f});
    RunFor(0.3);
    EXPECT_EQ(early->hits, 1);
    EXPECT_FLOAT_EQ(early->hp, 80.0f); // 10 × 2
    EXPECT_EQ(late->hits, 0);
    auto* sword = Held<SwordWeaponAbilityBehavior>(T::SteelSword);
    EXPECT_TRUE(sword->Slashes().empty()) << "the slash ended after its duration";
}

// The slash keeps a fixed multiplier of 2 while the wave's is chosen by the caller, so health lost
// shows which of them hit.
SacredBladeAbilityLevel BladeLevel(int slashes, float cooldown, float waveDamage)
{
    SacredBladeAbilityLevel level;
    level.abilityCooldown = cooldown;
    level.slashesCount = slashes;
    level.damage = 2.0f;
    level.waveDamage = waveDamage;
    level.slashSize = 1.0f;
    level.timeBetweenSlashes = 0.2f;
    return level;
}

TEST_F(WeaponsTest, UpgradingTheSacredBladeMidBurstStartsAFreshBurst)
{
    auto data = WeaponData<SacredBladeAbilityData>(std::vector{BladeLevel(3, 3.0f, 1.5f), BladeLevel(3, 3.0f, 2.5f)});
    manager->AddAbility(data.get(), 0);
    auto* blade = Held<SacredBladeAbilityBehavior>(T::SacredBlade);
    ASSERT_NE(blade, nullptr);
    // Cuts fall at 0, 0.2 and 0.4 s, so the burst is stopped with its third still to come. Both
    // waves are flying, but the first slash has already ended.
    RunFor(0.3);
    EXPECT_EQ(blade->Waves().size(), 2u);
    EXPECT_EQ(blade->Slashes().size(), 1u);
    const auto oldWaves = blade->Waves();
    const int hash = SacredBladeAbilityBehavior::SACRED_BLADE_ATTACK_HASH;
    EXPECT_EQ(audio.Count(hash), 2);

    // No frame runs between this call and the checks below, so the first cut of the new burst must
    // happen inside the call.
    manager->SelectAbility(data.get());
    // The old slashes and waves are gone and the new burst has cut once.
    EXPECT_EQ(audio.Count(hash), 3);
    ASSERT_EQ(blade->Waves().size(), 1u);
    ASSERT_EQ(blade->Slashes().size(), 1u);
    EXPECT_FLOAT_EQ(blade->Waves()[0]->DamageMultiplier, 2.5f);
    int activeWaves = 0;
    // Counts over the whole pool because a wave dropped from the weapon's list but left active
    // would not show in Waves().
    for (const auto& wave : blade->WavePool()->Entities()) {
        activeWaves += wave->GetGameObject()->ActiveSelf() ? 1 : 0;
    }
    EXPECT_EQ(activeWaves, 1);
    int activeSlashes = 0;
    for (const auto& slash : blade->SlashPool()->Entities()) {
        activeSlashes += slash->GetGameObject()->ActiveSelf() ? 1 : 0;
    }
    EXPECT_EQ(activeSlashes, 1);
    EXPECT_EQ(blade->WavePool()->Name(), "Blade Wave");
    EXPECT_EQ(blade->SlashPool()->Name(), "Blade Slash");
    (void)oldWaves;
}

TEST_F(WeaponsTest, TheBladeWaveFliesThroughEnemiesTheWayTheSlashCuts)
{
    FakeEnemy* first = FakeEnemy::Create({2.0f, 0.0f});
    FakeEnemy* second = FakeEnemy::Create({3.5f, 0.0f});
    auto data = WeaponData<SacredBladeAbilityData>(std::vector{BladeLevel(1, 10.0f, 1.5f)});
    manager->AddAbility(data.get(), 0);
    // Both enemies stand in line to the right, so the wave must pass through the first to reach
    // the second. A slash hit would have cost 20 HP more.
    RunFor(0.7);
    // 10 × 1.5 from the wave; the slash did not reach them.
    EXPECT_FLOAT_EQ(first->hp, 85.0f);
    EXPECT_FLOAT_EQ(second->hp, 85.0f);
}

TEST_F(WeaponsTest, TheWandEvolvesIntoTheScepterAndIsTakenAway)
{
    EnemyAt({100.0f, 0.0f});
    manager->AddAbility(database->GetAbility(T::WoodenWand), 4);
    manager->AddAbility(database->GetAbility(T::Cooldown), 0);
    RunFor(0.2);
    auto* wand = Held<WandWeaponAbilityBehavior>(T::WoodenWand);
    ASSERT_NE(wand, nullptr);
    // The references turn false once their objects are destroyed, so they can still be tested when
    // the raw wand pointer may no longer be used.
    auto wandObject = wand->GetGameObject()->SelfRef();
    std::vector<Engine::Core::Ref<Engine::Core::GameObject>> shots;
    // Takes every pooled bolt, idle ones included, since the whole pool must disappear.
    for (const auto& entry : wand->ProjectilePool()->Entities()) {
        shots.push_back(entry->GetGameObject()->SelfRef());
    }
    const auto offered = Types(manager->GetAvailableAbilities());
    ASSERT_NE(std::find(offered.begin(), offered.end(), T::AncientScepter), offered.end());

    manager->SelectAbility(database->GetAbility(T::AncientScepter));
    // The references are tested after a frame, so the removal need not be complete when
    // SelectAbility returns.
    Frames(1);
    EXPECT_FALSE(wandObject);
    for (const auto& shot : shots) {
        EXPECT_FALSE(shot) << "the wand's pool goes with it";
    }
    auto* scepter = Held<ScepterWeaponAbilityBehavior>(T::AncientScepter);
    ASSERT_NE(scepter, nullptr);
    RunFor(0.1);
    EXPECT_FALSE(scepter->Projectiles().empty());
    EXPECT_GE(audio.Count(ScepterWeaponAbilityBehavior::SEPTER_PROJECTILE_LAUNCH_HASH), 1);
    // Only the wand is taken away; the passive held beside it stays.
    EXPECT_TRUE(manager->IsAbilityAcquired(T::Cooldown));
}

} // namespace
