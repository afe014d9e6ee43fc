/*
 * Checks how the player's stats come from the character's base values, the multipliers gained
 * during a run and the upgrades bought beforehand. Each Recalculate method is expected to start
 * from the base again, so calling it twice or with a lower value must not build on the last
 * result. Upgrades have to be registered and bought before MakePlayer, as the tests read them on a
 * fresh player. The tests then spend and restore hit points to see the stats take effect.
 */
#include "game/player/PlayerTestSupport.h"
#include "support/GameStatics.h"

#include "game/gameplay/player/HealthbarBehavior.h"

#include <functional>
#include <optional>

namespace {

using namespace PlayerTesting;
using Fernhollow::Gameplay::PlayerBehavior;
using Fernhollow::Upgrades::UpgradeType;

class PlayerStatsTest : public PlayerFixture {};

// One row of the table test: how to set a stat, how to read it and what it should be. The lambdas
// give methods of the same shape a common form, so one loop covers them all.
struct StatCase {
    const char* name;
    std::function<void(PlayerBehavior&, float)> recalculate;
    std::function<float(const PlayerBehavior&)> read;
    // The stat's value for multiplier m on a fresh player (base 100 HP, 10 damage).
    std::function<float(float)> expected;
};

TEST_F(PlayerStatsTest, RecalculatingAgainStartsFromTheBaseNotFromTheLastValue)
{
    // Two rows differ from the plain pattern. The magnet radius is read squared, so 1.5 gives
    // (0.75 x 1.5)² = 1.265625. Damage reduction takes a percentage, so 1.5 means 1.5 percent and
    // gives 0.985.
    const std::vector<StatCase> cases = {
        {"magnet radius", [](PlayerBehavior& p, float m) { p.RecalculateMagnetRadius(m); },
         [](const PlayerBehavior& p) { return p.MagnetRadiusSqr(); },
         [](float m) { return (0.75f * m) * (0.75f * m); }},
        {"move speed", [](PlayerBehavior& p, float m) { p.RecalculateMoveSpeed(m); },
         [](const PlayerBehavior& p) { return p.Speed(); }, [](float m) { return 2.0f * m; }},
        {"damage", [](PlayerBehavior& p, float m) { p.RecalculateDamage(m); },
         [](const PlayerBehavior& p) { return p.Damage(); }, [](float m) { return 10.0f * m; }},
        {"max HP", [](PlayerBehavior& p, float m) { p.RecalculateMaxHP(m); },
         [](const PlayerBehavior& p) { return p.healthbar->MaxHP(); }, [](float m) { return 100.0f * m; }},
        {"xp", [](PlayerBehavior& p, float m) { p.RecalculateXPMultiplier(m); },
         [](const PlayerBehavior& p) { return p.XPMultiplier(); }, [](float m) { return m; }},
        {"cooldown", [](PlayerBehavior& p, float m) { p.RecalculateCooldownMultiplier(m); },
         [](const PlayerBehavior& p) { return p.CooldownMultiplier(); }, [](float m) { return m; }},
        {"damage reduction", [](PlayerBehavior& p, float m) { p.RecalculateDamageReduction(m); },
         [](const PlayerBehavior& p) { return p.DamageReductionMultiplier(); },
         [](float m) { return (100.0f - m) / 100.0f; }},
        {"projectile speed", [](PlayerBehavior& p, float m) { p.RecalculateProjectileSpeedMultiplier(m); },
         [](const PlayerBehavior& p) { return p.ProjectileSpeedMultiplier(); }, [](float m) { return m; }},
        {"size", [](PlayerBehavior& p, float m) { p.RecalculateSizeMultiplier(m); },
         [](const PlayerBehavior& p) { return p.SizeMultiplier(); }, [](float m) { return m; }},
        {"duration", [](PlayerBehavior& p, float m) { p.RecalculateDurationMultiplier(m); },
         [](const PlayerBehavior& p) { return p.DurationMultiplier(); }, [](float m) { return m; }},
        {"gold", [](PlayerBehavior& p, float m) { p.RecalculateGoldMultiplier(m); },
         [](const PlayerBehavior& p) { return p.GoldMultiplier(); }, [](float m) { return m; }},
    };
    // One player serves all rows, and earlier stats keep their last multiplier while later ones
    // are read. A stat that leaked into another would show up as a wrong fresh value.
    PlayerBehavior* player = MakePlayer();
    for (const StatCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh: created with 1 (0 for the reduction percent).
        EXPECT_FLOAT_EQ(c.read(*player), c.expected(std::string(c.name) == "damage reduction" ? 0.0f : 1.0f));
        // Three calls with the same value must equal one. If they built up, damage would be 10 x
        // 1.5 x 1.5 x 1.5 = 33.75 instead of 15.
        for (int i = 0; i < 3; ++i) {
            c.recalculate(*player, 1.5f);
        }
        EXPECT_FLOAT_EQ(c.read(*player), c.expected(1.5f));
        c.recalculate(*player, 1.2f);
        EXPECT_FLOAT_EQ(c.read(*player), c.expected(1.2f)) << "a lower level replaces, it does not divide";
    }
}

TEST_F(PlayerStatsTest, BoughtUpgradesScaleDamageAndArmourAndAddHitPoints)
{
    // One level of each bought, worth these values.
    using Fernhollow::Upgrades::UpgradeData;
    using Fernhollow::Upgrades::UpgradeLevel;
    std::vector<UpgradeData> bought;
    for (const auto& [type, value] : std::vector<std::pair<UpgradeType, float>>{{UpgradeType::Damage, 1.5f},
                                                                                {UpgradeType::Armor, 0.8f},
                                                                                {UpgradeType::Health, 20.0f},
                                                                                {UpgradeType::Healing, 5.0f},
                                                                                {UpgradeType::Revive, 1.0f}}) {
        bought.emplace_back(type, "upgrades/armor", UpgradeData::TypeName(type), "", -1,
                            std::vector<UpgradeLevel>{UpgradeLevel(100, value)});
    }
    // Replaces the fixture's upgrades before anything is bought, so the levels below are counted
    // on this database.
    upgrades = TestSupport::RegisterUpgrades(
        std::make_shared<const Fernhollow::Upgrades::UpgradesDatabase>(std::move(bought)));
    // Revive is in the database but is left out here, so it stays unbought.
    for (UpgradeType type : {UpgradeType::Damage, UpgradeType::Armor, UpgradeType::Health, UpgradeType::Healing}) {
        upgrades->IncrementUpgradeLevel(type);
    }
    PlayerBehavior* player = MakePlayer();
    // Damage multiplies, 10 x 1.5 = 15, while health adds, 100 + 20 = 120. Armour is itself a
    // multiplier on incoming damage, 0.8.
    EXPECT_FLOAT_EQ(player->Damage(), 15.0f);
    EXPECT_FLOAT_EQ(player->healthbar->MaxHP(), 120.0f);
    EXPECT_FLOAT_EQ(player->healthbar->HP(), 120.0f) << "a full bar stays full when the maximum grows";
    EXPECT_FLOAT_EQ(player->DamageReductionMultiplier(), 0.8f);

    // The bought factor stays in while the run's multiplier is replaced: 10 x 1.5 x 2 = 30, after
    // the second call as after the first.
    player->RecalculateDamage(2.0f);
    player->RecalculateDamage(2.0f);
    EXPECT_FLOAT_EQ(player->Damage(), 30.0f);
    // A 25 percent reduction leaves 0.75, which is multiplied by the armour's 0.8 to give 0.6.
    player->RecalculateDamageReduction(25.0f);
    EXPECT_FLOAT_EQ(player->DamageReductionMultiplier(), 0.75f * 0.8f);

    player->TakeDamage(50.0f); // 50 x 0.6 = 30
    EXPECT_FLOAT_EQ(player->healthbar->HP(), 90.0f);
    player->Heal(10.0f); // + 5 from the healing upgrade
    EXPECT_FLOAT_EQ(player->healthbar->HP(), 105.0f);
    // 105 + 50 would be 155, above the maximum of 120.
    player->RestoreHP(50.0f);
    EXPECT_FLOAT_EQ(player->healthbar->HP(), 120.0f) << "healing stops at the maximum";
}

TEST_F(PlayerStatsTest, UpgradesNeverBoughtChangeNothing)
{
    PlayerBehavior* player = MakePlayer({{80.0f, 14.0f}});
    EXPECT_FLOAT_EQ(player->Damage(), 14.0f);
    EXPECT_FLOAT_EQ(player->healthbar->MaxHP(), 80.0f);
    EXPECT_FLOAT_EQ(player->DamageReductionMultiplier(), 1.0f);
    // 80 - 30 + 10 = 60, so healing adds nothing extra when its upgrade was not bought.
    player->TakeDamage(30.0f);
    player->Heal(10.0f);
    EXPECT_FLOAT_EQ(player->healthbar->HP(), 60.0f);
}

TEST_F(PlayerStatsTest, DamageReductionScalesEveryHit)
{
    // The two percentages are added before they are applied. With 10 and 15 a hit of 20 loses 25
    // percent and costs 15; applying them one after the other would cost 15.3. At 30 and 70 the
    // sum is 100 and nothing is lost.
    struct Case {
        std::int32_t initialPercent;
        float abilityPercent;
        float hit;
        float expectedLoss;
    };
    const Case cases[] = {
        {0, 0.0f, 40.0f, 40.0f},
        {0, 20.0f, 50.0f, 40.0f},
        {10, 15.0f, 20.0f, 15.0f},
        {30, 70.0f, 99.0f, 0.0f}, // 100 - initial: nothing gets through
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.abilityPercent);
        // Each case needs a new player at full health, so the statics are reset and the fixture is
        // set up again by hand within the one test.
        TestSupport::ResetGameStatics();
        SetUp();
        PlayerBehavior* player = MakePlayer();
        // Set before the recalculation below, so that the initial percentage is in place when the
        // multiplier is worked out.
        player->initialDamageReductionPercent = c.initialPercent;
        player->RecalculateDamageReduction(c.abilityPercent);
        player->TakeDamage(c.hit);
        // The loss is counted from 100, the hit points of a fresh default player.
        EXPECT_FLOAT_EQ(100.0f - player->healthbar->HP(), c.expectedLoss);
    }
}

TEST_F(PlayerStatsTest, RaisingMaxHPKeepsTheShareOfHitPoints)
{
    PlayerBehavior* player = MakePlayer();
    player->TakeDamage(50.0f);
    // Half of 100 becomes half of 200, and going back to the base maximum gives 50 again. The
    // share is kept in both directions, so a round trip neither heals nor hurts.
    player->RecalculateMaxHP(2.0f);
    EXPECT_FLOAT_EQ(player->healthbar->MaxHP(), 200.0f);
    EXPECT_FLOAT_EQ(player->healthbar->HP(), 100.0f);
    player->RecalculateMaxHP(1.0f);
    EXPECT_FLOAT_EQ(player->healthbar->HP(), 50.0f);
}

TEST_F(PlayerStatsTest, TheSavedSelectionPicksTheCharacterAndItsTemplateBecomesAChild)
{
    // Three characters as pairs of hit points and damage, with index 2 selected. All three pairs
    // differ, so a wrong pick shows in both stats.
    PlayerBehavior* player = MakePlayer({{100.0f, 10.0f}, {150.0f, 7.0f}, {60.0f, 20.0f}}, 2);
    EXPECT_EQ(player->Data().Name(), "Fake Character 2");
    EXPECT_FLOAT_EQ(player->healthbar->MaxHP(), 60.0f);
    EXPECT_FLOAT_EQ(player->Damage(), 20.0f);
    ASSERT_NE(Fake(player), nullptr);
    EXPECT_EQ(Fake(player)->GetTransform()->Parent(), player->GetTransform());
    EXPECT_EQ(PlayerBehavior::Player(), player);
    EXPECT_EQ(player->LookDirection(), (Engine::Core::Vector2{1.0f, 0.0f}));
    EXPECT_TRUE(player->IsMovingAlowed());
    EXPECT_TRUE(player->healthbar->IsShown()) << "the bar is in sight from the start of a run, full or not";
}

TEST_F(PlayerStatsTest, CenterPositionIsTheCharactersCentreElseTheCentrePoint)
{
    // The last argument decides whether the fake character has a centre of its own. Here it has
    // one, 0.6 above the root, so y is -1 + 0.6 = -0.4.
    PlayerBehavior* player = MakePlayer({{100.0f, 10.0f}}, 0, true);
    player->GetTransform()->SetPosition({3.0f, -1.0f, 0.0f});
    EXPECT_FLOAT_EQ(PlayerBehavior::CenterPosition().x, 3.0f);
    EXPECT_FLOAT_EQ(PlayerBehavior::CenterPosition().y, -0.4f) << "the fake character's centre is 0.6 up";

    // The second half needs a player made from scratch, so the fixture is taken down and set up
    // again in the middle of the test.
    TearDown();
    SetUp();
    player = MakePlayer({{100.0f, 10.0f}}, 0, false);
    player->GetTransform()->SetPosition({3.0f, -1.0f, 0.0f});
    // Without a centre on the character, the position falls back to the player's own centre point,
    // CENTER_HEIGHT above the root.
    EXPECT_EQ(PlayerBehavior::CenterPosition(), PlayerBehavior::CenterTransform()->Position().XY());
    EXPECT_NEAR(PlayerBehavior::CenterPosition().y, -1.0f + Fernhollow::Gameplay::PlayerTemplates::CENTER_HEIGHT,
                1e-6f);
}

TEST_F(PlayerStatsTest, MagnetRadiusIsTestedOnSquaredDistance)
{
    PlayerBehavior* player = MakePlayer();
    auto* gem = Engine::Core::GameObject::Create("Gem")->GetTransform();
    // 0.75 and its square, 0.5625, are exact in a float, so this lands precisely on the edge and
    // tells "at most" from "less than".
    gem->SetPosition({0.75f, 0.0f, 0.0f});
    EXPECT_TRUE(player->IsInsideMagnetRadius(gem)) << "on the radius counts";
    // 0.36 + 0.2116 = 0.5716, just over 0.5625. Each axis alone is within 0.75, so a test per axis
    // would wrongly accept it. Doubling the radius raises the limit to 2.25 and takes the gem in.
    gem->SetPosition({0.6f, 0.46f, 0.0f});
    EXPECT_FALSE(player->IsInsideMagnetRadius(gem));
    player->RecalculateMagnetRadius(2.0f);
    EXPECT_TRUE(player->IsInsideMagnetRadius(gem));
}

} // namespace
