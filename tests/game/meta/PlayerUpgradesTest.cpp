// Bought upgrade levels reach the player of the next run: Armor lowers the
// damage taken, Health raises the maximum HP, Healing adds to every heal,
// Damage raises the damage dealt, and Revive makes the failed screen offer a
// revive.

#include "game/player/PlayerTestSupport.h"

#include "engine/core/World.h"
#include "engine/timeline/TimelineDirector.h"
#include "game/gameplay/player/HealthbarBehavior.h"
#include "game/meta/upgrades/UpgradeData.h"
#include "game/meta/upgrades/UpgradesDatabase.h"
#include "game/meta/upgrades/UpgradesManager.h"
#include "game/run/GameController.h"
#include "game/save/CurrencySave.h"
#include "game/ui/GameUI.h"
#include "game/ui/GameUIFactory.h"
#include "game/ui/StageFailedScreen.h"
#include "support/StageRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Fernhollow::UpgradesManager;
using Fernhollow::Gameplay::PlayerBehavior;
using Fernhollow::Upgrades::UpgradeData;
using Fernhollow::Upgrades::UpgradeLevel;
using Fernhollow::Upgrades::UpgradesDatabase;
using Fernhollow::Upgrades::UpgradeType;

// Buys upgrade levels through the service and checks the numbers of a player made afterwards. The
// fixture registers a small database of round values, so expected results can be worked out by
// hand and do not move with the shipped content. Buy pays from the gold record in the save store,
// and MakePlayer then builds a player whose stats take the bought levels into account. Purchases
// therefore come before MakePlayer in these tests. The last test looks at the failed screen
// instead of a player.
UpgradeData Upgrade(UpgradeType type, std::vector<float> values)
{
    std::vector<UpgradeLevel> levels;
    // Costs follow the position: {0.9f, 0.8f} becomes level 0 at 100 gold with 0.9 and level 1 at
    // 200 gold with 0.8.
    int cost = 100;
    for (float value : values) {
        levels.emplace_back(cost, value);
        cost += 100;
    }
    return UpgradeData(type, "upgrades/armor", UpgradeData::TypeName(type), "", -1, std::move(levels));
}

class PlayerUpgradesTest : public PlayerTesting::PlayerFixture {
protected:
    void SetUp() override
    {
        PlayerFixture::SetUp();
        auto database = std::make_shared<const UpgradesDatabase>(std::vector<UpgradeData>{
            Upgrade(UpgradeType::Armor, {0.9f, 0.8f}), Upgrade(UpgradeType::Health, {25.0f, 60.0f}),
            Upgrade(UpgradeType::Healing, {4.0f}), Upgrade(UpgradeType::Damage, {1.2f, 1.5f}),
            Upgrade(UpgradeType::Revive, {1.0f})});
        // Registered in the game controller, as the main menu does.
        upgrades = TestSupport::RegisterUpgrades(database);
        gold = saves.GetSave<Fernhollow::CurrencySave>("gold");
        // Far more than the 1100 gold that the whole database costs, so a purchase cannot fail for
        // lack of money.
        gold->Deposit(100000);
    }

    // Bought in the menu, one level after the other, with gold.
    void Buy(UpgradeType type, int levels)
    {
        for (int i = 0; i < levels; ++i) {
            // A failed ASSERT leaves this helper but not the calling test, which would go on with
            // fewer levels than it asked for.
            ASSERT_TRUE(upgrades->TryBuyNextLevel(type, *gold));
        }
    }

    UpgradesManager* upgrades = nullptr;
    Fernhollow::CurrencySave* gold = nullptr;
};

// The levels bought, and the damage that then gets through from a hit of 20.
struct ArmorCase {
    int levels;
    float taken;
};

// The fixture already is a GoogleTest test class, so the parameter comes in through
// WithParamInterface and not through TestWithParam, which would bring in a second test base.
class ArmorTest : public PlayerUpgradesTest, public ::testing::WithParamInterface<ArmorCase> {};

TEST_P(ArmorTest, ArmorLowersTheDamageTaken)
{
    Buy(UpgradeType::Armor, GetParam().levels);
    PlayerBehavior* player = MakePlayer({{100.0f, 10.0f}});
    player->TakeDamage(20.0f);
    // With two levels the multiplier is 0.8: a hit of 20 takes 16 and leaves 84 of 100 HP.
    EXPECT_FLOAT_EQ(player->healthbar->HP(), 100.0f - GetParam().taken);
    // Recomputed from its base: a damage-reduction ability does not drop the armour.
    player->RecalculateDamageReduction(10.0f);
    // taken / 20 gives back the armour multiplier, and the 10 percent ability is a further factor
    // of 0.9. With two levels that is 0.9 * 16 / 20 = 0.72.
    EXPECT_FLOAT_EQ(player->DamageReductionMultiplier(), 0.9f * GetParam().taken / 20.0f);
}

INSTANTIATE_TEST_SUITE_P(Levels, ArmorTest,
                         ::testing::Values(ArmorCase{0, 20.0f}, ArmorCase{1, 18.0f}, ArmorCase{2, 16.0f}));

TEST_F(PlayerUpgradesTest, HealthRaisesTheMaximumHpBeforeItsMultiplier)
{
    PlayerBehavior* without = MakePlayer({{100.0f, 10.0f}});
    EXPECT_FLOAT_EQ(without->healthbar->MaxHP(), 100.0f);
    // Removed at once, so the first player is gone before the second is made.
    Engine::Core::DestroyImmediate(without->GetGameObject());

    Buy(UpgradeType::Health, 2);
    PlayerBehavior* player = MakePlayer({{100.0f, 10.0f}});
    // The highest level bought replaces the lower one: 100 + 60 = 160, not 100 + 25 + 60 = 185.
    EXPECT_FLOAT_EQ(player->healthbar->MaxHP(), 160.0f);
    EXPECT_FLOAT_EQ(player->healthbar->HP(), 160.0f) << "a run starts at full health";
    player->RecalculateMaxHP(1.5f);
    // The bonus is added before the multiplier: (100 + 60) * 1.5 = 240. The other order would give
    // 100 * 1.5 + 60 = 210.
    EXPECT_FLOAT_EQ(player->healthbar->MaxHP(), 240.0f);
}

TEST_F(PlayerUpgradesTest, HealingAddsToEveryHeal)
{
    Buy(UpgradeType::Healing, 1);
    PlayerBehavior* player = MakePlayer({{100.0f, 10.0f}});
    player->TakeDamage(50.0f);
    player->Heal(10.0f);
    // 100 - 50 + 10 + 4 = 64; the upgrade adds a flat 4 to the amount healed.
    EXPECT_FLOAT_EQ(player->healthbar->HP(), 64.0f);
    player->Heal(0.0f);
    // A heal of 0 still brings the bonus, so HP goes from 64 to 68.
    EXPECT_FLOAT_EQ(player->healthbar->HP(), 68.0f);
}

TEST_F(PlayerUpgradesTest, DamageMultipliesTheDamageDealtWithoutCompounding)
{
    Buy(UpgradeType::Damage, 1);
    PlayerBehavior* player = MakePlayer({{100.0f, 10.0f}});
    EXPECT_FLOAT_EQ(player->Damage(), 12.0f);
    player->RecalculateDamage(2.0f);
    EXPECT_FLOAT_EQ(player->Damage(), 24.0f);
    player->RecalculateDamage(2.0f);
    // Each call starts again from 10 * 1.2 = 12, so repeating the factor 2 stays at 24 instead of
    // reaching 48.
    EXPECT_FLOAT_EQ(player->Damage(), 24.0f);
}

TEST_F(PlayerUpgradesTest, UpgradesReachThePlayerThroughTheGameControllersSlot)
{
    auto* controllerObject = Engine::Core::GameObject::Create("Game Controller");
    {
        // The inner block ends the hold before the static lookup below, with the slot already
        // filled.
        Engine::Core::World::AwakeHold hold;
        auto* controller = controllerObject->AddComponent<Fernhollow::GameController>();
        controller->upgradesManager = upgrades;
    }
    ASSERT_EQ(Fernhollow::GameController::GetUpgradesManager(), upgrades);
    Buy(UpgradeType::Damage, 2);
    Buy(UpgradeType::Health, 1);
    PlayerBehavior* player = MakePlayer({{80.0f, 4.0f}});
    // 4 * 1.5 = 6 from the second Damage level, and 80 + 25 = 105 from the first Health level.
    EXPECT_FLOAT_EQ(player->Damage(), 6.0f);
    EXPECT_FLOAT_EQ(player->healthbar->MaxHP(), 105.0f);
}

TEST_F(PlayerUpgradesTest, NothingBoughtLeavesTheCharactersOwnNumbers)
{
    PlayerBehavior* player = MakePlayer({{90.0f, 7.0f}});
    EXPECT_FLOAT_EQ(player->Damage(), 7.0f);
    EXPECT_FLOAT_EQ(player->healthbar->MaxHP(), 90.0f);
    EXPECT_FLOAT_EQ(player->DamageReductionMultiplier(), 1.0f);
    player->TakeDamage(30.0f);
    player->Heal(5.0f);
    // 90 - 30 + 5 = 65: neither armour nor a healing bonus plays a part.
    EXPECT_FLOAT_EQ(player->healthbar->HP(), 65.0f);
}

TEST_F(PlayerUpgradesTest, ReviveMakesTheFailedScreenOfferARevive)
{
    // The in-game screen's timer reads the stage's director.
    auto* director = Engine::Core::GameObject::Create("Director")->AddComponent<Engine::Timeline::TimelineDirector>();
    // Set before the UI is created and the first frame runs, because the timer reads it.
    TestSupport::StageRegistry()->director = director;
    Fernhollow::UI::GameUI ui = Fernhollow::UI::GameUIFactory::CreateGameUI();
    PlayerTesting::Frames(1);
    ASSERT_NE(ui.stageFailedScreen, nullptr);

    ui.stageFailedScreen->Show();
    PlayerTesting::Frames(2);
    EXPECT_FALSE(ui.stageFailedScreen->IsReviveOffered()) << "no revive without the upgrade";
    EXPECT_FALSE(upgrades->IsUpgradeAcquired(UpgradeType::Revive));

    Buy(UpgradeType::Revive, 1);
    EXPECT_TRUE(upgrades->IsUpgradeAcquired(UpgradeType::Revive));
    // Shown again after the purchase, so the same screen object has to drop its earlier answer.
    ui.stageFailedScreen->Show();
    PlayerTesting::Frames(2);
    EXPECT_TRUE(ui.stageFailedScreen->IsReviveOffered());
}

} // namespace
