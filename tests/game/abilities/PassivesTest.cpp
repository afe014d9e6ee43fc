/*
 * Checks passive abilities by handing them to the ability manager and reading the effect back from
 * the player, never from the ability itself, except for the rounding of gold, which is tested as a
 * plain function. One table-driven test walks the database's own levels, while the others build
 * ability data by hand or look up an entry where exact numbers matter. The manager is given raw
 * pointers, so each test keeps its hand-built data in a local shared_ptr until its end. Player,
 * manager and database come from the ContentWorld fixture.
 */
#include "ContentSupport.h"

#include "game/abilities/passive/CooldownAbility.h"
#include "game/abilities/passive/DamageAbility.h"
#include "game/abilities/passive/DamageReductionAbility.h"
#include "game/abilities/passive/DurationAbility.h"
#include "game/abilities/passive/GoldEndgameAbility.h"
#include "game/abilities/passive/HealEndgameAbility.h"
#include "game/abilities/passive/IncreasedGoldAbility.h"
#include "game/abilities/passive/MagnetAbility.h"
#include "game/abilities/passive/MaxHPAbility.h"
#include "game/abilities/passive/MoveSpeedAbility.h"
#include "game/abilities/passive/ProjectileSpeedAbility.h"
#include "game/abilities/passive/RestoreHPAbility.h"
#include "game/abilities/passive/SizeAbility.h"
#include "game/abilities/passive/XPAbility.h"
#include "game/gameplay/player/HealthbarBehavior.h"
#include "game/run/GameController.h"
#include "game/save/CurrencySave.h"

#include <functional>

namespace {

using namespace AbilityTesting;
using Fernhollow::Gameplay::PlayerBehavior;
using T = AbilityType;

// Turns a pointer to a level's member into a reader that accepts the general AbilityData. Both
// template arguments are deduced from the member pointer. The downcast is unchecked, so a field
// must be paired with the ability type whose levels really are of type L; a wrong pairing compiles
// and is undefined behaviour.
template <class L, class F>
std::function<float(const AbilityData&, int)> Field(F L::*field)
{
    return [field](const AbilityData& data, int level) {
        // The outer cast lets whole-number and fractional fields share one float signature.
        return static_cast<float>(static_cast<const L&>(data.GetLevel(level)).*field);
    };
}

struct StatCase {
    AbilityType type;
    std::function<float(const AbilityData&, int)> value;
    // The statistic the player shows for a level value (character: 100 HP, 10 damage).
    std::function<float(float)> expected;
    // Called afresh before, during and after the ability is held, so it has to read the live
    // player each time.
    std::function<float(const PlayerBehavior&)> stat;
};

// Each formula mirrors what its getter returns. The magnet getter gives a squared radius, so a
// multiplier of 2 on the base 0.75 is expected as 1.5 × 1.5 = 2.25. Damage reduction is stored as
// a percentage but read as the share that remains. Rows that return v unchanged read the
// multiplier itself.
std::vector<StatCase> StatCases()
{
    return {
        {T::Magnet, Field(&MagnetAbilityLevel::radiusMultiplier), [](float v) { return (0.75f * v) * (0.75f * v); },
         [](const PlayerBehavior& p) { return p.MagnetRadiusSqr(); }},
        {T::MoveSpeed, Field(&MoveSpeedAbilityLevel::speedMultiplier), [](float v) { return 2.0f * v; },
         [](const PlayerBehavior& p) { return p.Speed(); }},
        {T::Damage, Field(&DamageAbilityLevel::damageMultiplier), [](float v) { return 10.0f * v; },
         [](const PlayerBehavior& p) { return p.Damage(); }},
        {T::MaxHP, Field(&MaxHPAbilityLevel::maxHPMultiplier), [](float v) { return 100.0f * v; },
         [](const PlayerBehavior& p) { return p.healthbar->MaxHP(); }},
        {T::XP, Field(&XPAbilityLevel::xpMultiplier), [](float v) { return v; },
         [](const PlayerBehavior& p) { return p.XPMultiplier(); }},
        {T::Cooldown, Field(&CooldownAbilityLevel::cooldownMultiplier), [](float v) { return v; },
         [](const PlayerBehavior& p) { return p.CooldownMultiplier(); }},
        {T::DamageReduction, Field(&DamageReductionAbilityLevel::damageReductionPercent),
         [](float v) { return (100.0f - v) / 100.0f; },
         [](const PlayerBehavior& p) { return p.DamageReductionMultiplier(); }},
        {T::ProjectileSpeed, Field(&ProjectileSpeedAbilityLevel::projectileSpeedMultiplier), [](float v) { return v; },
         [](const PlayerBehavior& p) { return p.ProjectileSpeedMultiplier(); }},
        {T::Size, Field(&SizeAbilityLevel::sizeMultiplier), [](float v) { return v; },
         [](const PlayerBehavior& p) { return p.SizeMultiplier(); }},
        {T::Duration, Field(&DurationAbilityLevel::durationMultiplier), [](float v) { return v; },
         [](const PlayerBehavior& p) { return p.DurationMultiplier(); }},
        {T::IncreasedGold, Field(&GoldAbilityLevel::goldMultiplier), [](float v) { return v; },
         [](const PlayerBehavior& p) { return p.GoldMultiplier(); }},
    };
}

class PassivesTest : public ContentWorld {};

TEST_F(PassivesTest, EveryLevelOfEveryStatReachesThePlayerWithoutCompounding)
{
    for (const StatCase& test : StatCases()) {
        AbilityData* data = database->GetAbility(test.type);
        ASSERT_NE(data, nullptr);
        const std::string name = data->title;
        // Read before the ability is held: every level must differ from this value, and Clear must
        // bring it back.
        const float neutral = test.stat(*player);
        // With a single level there would be no upgrade, and compounding could not show.
        ASSERT_GT(data->LevelsCount(), 1) << name;

        manager->SelectAbility(data);
        for (int level = 0; level < data->LevelsCount(); ++level) {
            ASSERT_EQ(manager->GetAbilityLevel(test.type), level) << name;
            const float value = test.value(*data, level);
            // A level equal to the neutral value would let the next check pass even if the ability
            // did nothing.
            EXPECT_NE(test.expected(value), neutral) << name << " level " << level << " changes nothing";
            EXPECT_NEAR(test.stat(*player), test.expected(value), 1e-4f) << name << " level " << level;
            // The first selection acquired level 0 and each further one moves up a level for the
            // next pass. After the last level this selects once more at the top; only the result
            // of Clear is checked after that.
            manager->SelectAbility(data);
        }
        // Clearing hands back the neutral value.
        manager->GetAcquiredAbility(test.type)->Clear();
        EXPECT_NEAR(test.stat(*player), neutral, 1e-5f) << name;
    }
}

TEST_F(PassivesTest, AnUpgradeReplacesTheValueOfTheLevelBefore)
{
    auto data = std::make_shared<DamageAbilityData>();
    data->title = "test damage";
    data->abilityTemplate = Fernhollow::Pool::ObjectTemplate("Ability Damage");
    DamageAbilityLevel a;
    a.damageMultiplier = 1.3f;
    DamageAbilityLevel b;
    b.damageMultiplier = 1.5f;
    // The two values keep the outcomes apart: replacing gives 10 × 1.5 = 15, compounding gives 10
    // × 1.3 × 1.5 = 19.5.
    data->levels = {a, b};
    manager->AddAbility(data.get(), 0);
    EXPECT_FLOAT_EQ(player->Damage(), 13.0f);
    manager->SelectAbility(data.get());
    EXPECT_FLOAT_EQ(player->Damage(), 15.0f); // not 19.5
}

TEST_F(PassivesTest, DamageReductionOfTwentyLeavesEightyPercent)
{
    auto* data = database->GetAbility(T::DamageReduction);
    int level = 0;
    // Searches by value, so the test does not depend on where the level sits. The bound is tested
    // first, which keeps GetLevel from being called past the end.
    while (level < data->LevelsCount() &&
           static_cast<const DamageReductionAbilityLevel&>(data->GetLevel(level)).damageReductionPercent != 20) {
        ++level;
    }
    ASSERT_LT(level, data->LevelsCount()) << "the content has a 20 % level";
    manager->AddAbility(data, level);
    EXPECT_FLOAT_EQ(player->DamageReductionMultiplier(), 0.8f);
}

TEST_F(PassivesTest, AnEvolutionThatTakesAStatAwayReturnsItToNeutral)
{
    auto evolved = Make({.type = T::Meteor, .evolution = true, .requirements = {{T::Size, 0, true}}});
    // The test and the manager switch to the same copy, so the Size entry added below comes from
    // the database the manager holds.
    database = std::make_shared<AbilitiesDatabase>(*database);
    manager->abilitiesDatabase = database;
    // Index 2 is above the level 0 that the evolution asks for.
    manager->AddAbility(database->GetAbility(T::Size), 2);
    EXPECT_GT(player->SizeMultiplier(), 1.0f);
    manager->AddAbility(evolved.get(), 0);
    EXPECT_FALSE(manager->IsAbilityAcquired(T::Size));
    EXPECT_FLOAT_EQ(player->SizeMultiplier(), 1.0f);
}

TEST_F(PassivesTest, RegenerationHealsAtOnceAndThenEveryScaledCooldown)
{
    auto data = std::make_shared<RestoreHPAbilityData>();
    data->title = "test regeneration";
    data->abilityTemplate = Fernhollow::Pool::ObjectTemplate("Ability Restore HP");
    RestoreHPAbilityLevel level;
    level.restoredHPPercent = 5;
    level.cooldown = 10.0f;
    data->levels = {level};
    // Set before the ability is added: the level's 10 s cooldown becomes 5 s.
    player->RecalculateCooldownMultiplier(0.5f);
    player->healthbar->Subtract(60.0f);
    ASSERT_FLOAT_EQ(player->healthbar->HP(), 40.0f);

    manager->AddAbility(data.get(), 0);
    EXPECT_FLOAT_EQ(player->healthbar->HP(), 45.0f);
    // Stops just short of the 5 s beat. The next 0.15 s crosses it at 5.05 s, and 5 s more crosses
    // the second at 10.05 s. Each beat restores 5 % of 100 HP.
    RunFor(4.9);
    EXPECT_FLOAT_EQ(player->healthbar->HP(), 45.0f);
    RunFor(0.15);
    EXPECT_FLOAT_EQ(player->healthbar->HP(), 50.0f);
    RunFor(5.0);
    EXPECT_FLOAT_EQ(player->healthbar->HP(), 55.0f);

    manager->GetAcquiredAbility(T::RestoreHP)->Clear();
    // Long enough for two more beats, which would show as 65 HP if clearing had not stopped them.
    RunFor(11.0);
    EXPECT_FLOAT_EQ(player->healthbar->HP(), 55.0f);
}

TEST_F(PassivesTest, TheHealRewardHealsAtEveryPick)
{
    // Leaves 10 HP, so two heals of 40 reach 50 and 90 without being cut off at the maximum of
    // 100.
    player->healthbar->Subtract(90.0f);
    AbilityData* heal = database->GetAbility(T::HealEndgame);
    manager->SelectAbility(heal);
    EXPECT_FLOAT_EQ(player->healthbar->HP(), 50.0f);
    manager->SelectAbility(heal);
    EXPECT_FLOAT_EQ(player->healthbar->HP(), 90.0f);
    // Picking it again repeats the effect without raising the level.
    EXPECT_EQ(manager->GetAbilityLevel(T::HealEndgame), 0);
}

TEST(GoldReward, RoundsHalvesToTheEvenNeighbour)
{
    struct Case {
        int amount;
        float multiplier;
        int gold;
    };
    // The products 12.5, 2.5 and 4.5 go down while 3.5 goes up, which neither truncation nor
    // rounding halves upwards would give. 1.4 has no exact binary form, so the last case also
    // checks that a product meant to be 56 is not cut to 55.
    for (const Case& c : std::vector<Case>{{10, 1.25f, 12},
                                           {40, 1.0f, 40},
                                           {40, 1.25f, 50},
                                           {5, 0.5f, 2},
                                           {7, 0.5f, 4},
                                           {3, 1.5f, 4},
                                           {40, 1.4f, 56}}) {
        EXPECT_EQ(GoldEndgameAbilityBehavior::GoldFor(c.amount, c.multiplier), c.gold)
            << c.amount << " x " << c.multiplier;
    }
}

TEST_F(PassivesTest, TheGoldRewardPaysIntoTheRunsPurseAtEveryPick)
{
    Engine::Core::GameObject::Create("Game Controller")->AddComponent<Fernhollow::GameController>();
    Frames(1);
    Fernhollow::CurrencySave* purse = Fernhollow::GameController::TempGold();
    ASSERT_NE(purse, nullptr);
    // Only differences are compared, so the purse need not start empty.
    const int before = purse->Amount();

    auto data = std::make_shared<GoldEndgameAbilityData>();
    data->title = "test gold";
    data->isEndgameAbility = true;
    data->abilityTemplate = Fernhollow::Pool::ObjectTemplate("Ability Gold Endgame");
    GoldEndgameAbilityLevel level;
    level.goldAmount = 10;
    data->levels = {level};
    player->RecalculateGoldMultiplier(1.25f);
    manager->SelectAbility(data.get());
    // 10 × 1.25 = 12.5 is rounded to 12 at each pick. Two picks therefore pay 24, not the 25 that
    // rounding the sum would give.
    EXPECT_EQ(purse->Amount() - before, 12);
    manager->SelectAbility(data.get());
    EXPECT_EQ(purse->Amount() - before, 24);
}

} // namespace
