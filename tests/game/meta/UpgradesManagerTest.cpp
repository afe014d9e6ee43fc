// The upgrades service: levels kept in the "Upgrades Save" record, their
// values, and buying the next level with gold.

#include "MetaTestSupport.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using Fernhollow::UpgradesManager;
using Fernhollow::Upgrades::UpgradeType;
using MetaTesting::MakeDatabase;
using MetaTesting::MakeUpgrade;

// Starts the upgrades service on a small database built in memory, then checks levels, values and
// prices against the gold purse and the saved record. A level is an index into the authored list,
// with -1 for nothing bought, so the level for sale is the one at level + 1. Tests of an earlier
// save fill the record before the service starts, because the stored levels are read at start-up.
// RecordGold is called after SetGold, which leaves in goldEvents only the changes made by the
// purchase under test.
class UpgradesManagerTest : public MetaTesting::MetaFixture {
protected:
    // Armor with three levels, Revive with one.
    UpgradesManager* Start()
    {
        // Each pair is a price and a value: Armor at index 1 costs 200 and reads 0.8. Health is
        // absent, and the fresh-save test relies on that for its unknown upgrade.
        return StartUpgrades(MakeDatabase({MakeUpgrade(UpgradeType::Armor, {{100, 0.9f}, {200, 0.8f}, {400, 0.7f}}),
                                           MakeUpgrade(UpgradeType::Revive, {{500, 1.0f}})}));
    }

    std::vector<int> goldEvents;
    void RecordGold()
    {
        // The event carries the new total and not the difference: spending 100 of 350 arrives as
        // 250.
        Gold().onGoldAmountChanged.Subscribe([this](int amount) { goldEvents.push_back(amount); });
    }
};

TEST_F(UpgradesManagerTest, NothingIsBoughtOnAFreshSave)
{
    UpgradesManager* upgrades = Start();
    for (UpgradeType type : {UpgradeType::Armor, UpgradeType::Revive, UpgradeType::Health}) {
        EXPECT_EQ(upgrades->GetUpgradeLevel(type), -1);
        EXPECT_FALSE(upgrades->IsUpgradeAcquired(type));
        // Zero here means "no level" and is not a neutral factor, so code that multiplies by the
        // value has to ask IsUpgradeAcquired first.
        EXPECT_EQ(upgrades->GetUpgradeValue(type), 0.0f);
    }
    // The level is -1, so the next one is index 0 and its price is 100.
    EXPECT_EQ(upgrades->GetNextLevelCost(UpgradeType::Armor), 100);
    // Not in the database: nothing to buy, nothing to read.
    EXPECT_EQ(upgrades->GetNextLevelCost(UpgradeType::Health), std::nullopt);
    EXPECT_EQ(upgrades->GetUpgradeData(UpgradeType::Health), nullptr);
    EXPECT_EQ(Fernhollow::GameController::GetUpgradesManager(), upgrades);
}

TEST_F(UpgradesManagerTest, BuyingSpendsTheLevelsPriceAndRaisesTheLevel)
{
    UpgradesManager* upgrades = Start();
    SetGold(350);
    RecordGold();

    // ASSERT, because the amounts below assume this purchase went through.
    ASSERT_TRUE(upgrades->TryBuyNextLevel(UpgradeType::Armor, Gold()));
    EXPECT_EQ(Gold().Amount(), 250);
    EXPECT_EQ(upgrades->GetUpgradeLevel(UpgradeType::Armor), 0);
    EXPECT_TRUE(upgrades->IsUpgradeAcquired(UpgradeType::Armor));
    EXPECT_FLOAT_EQ(upgrades->GetUpgradeValue(UpgradeType::Armor), 0.9f);

    ASSERT_TRUE(upgrades->TryBuyNextLevel(UpgradeType::Armor, Gold()));
    EXPECT_EQ(Gold().Amount(), 50);
    EXPECT_EQ(upgrades->GetUpgradeLevel(UpgradeType::Armor), 1);
    EXPECT_FLOAT_EQ(upgrades->GetUpgradeValue(UpgradeType::Armor), 0.8f);
    // One event for each purchase: 350 - 100 = 250, then 250 - 200 = 50.
    EXPECT_EQ(goldEvents, (std::vector<int>{250, 50}));

    // The record is what the save file gets.
    UpgradesRecord().Flush();
    // Two purchases of the same upgrade leave a single entry holding the latest level. The ASSERT
    // also guards the index used below.
    ASSERT_EQ(UpgradesRecord().SavedUpgrades().size(), 1u);
    EXPECT_EQ(UpgradesRecord().SavedUpgrades()[0].UpgradeType(), UpgradeType::Armor);
    EXPECT_EQ(UpgradesRecord().SavedUpgrades()[0].Level(), 1);
}

// levelsBought is a count while the service reports an index, so 3 bought levels read back as
// level 2 and none as -1.
struct RefusedPurchase {
    const char* name;
    int gold;
    int levelsBought;
};

class RefusedPurchaseTest : public UpgradesManagerTest, public ::testing::WithParamInterface<RefusedPurchase> {};

TEST_P(RefusedPurchaseTest, ChangesNeitherGoldNorLevel)
{
    const RefusedPurchase& c = GetParam();
    UpgradesManager* upgrades = Start();
    for (int i = 0; i < c.levelsBought; ++i) {
        // Raises the level without taking gold, so the purse can be set to the case's exact amount
        // afterwards.
        upgrades->IncrementUpgradeLevel(UpgradeType::Armor);
    }
    SetGold(c.gold);
    RecordGold();

    EXPECT_FALSE(upgrades->TryBuyNextLevel(UpgradeType::Armor, Gold()));
    EXPECT_EQ(Gold().Amount(), c.gold);
    EXPECT_EQ(upgrades->GetUpgradeLevel(UpgradeType::Armor), c.levelsBought - 1);
    EXPECT_TRUE(goldEvents.empty());
}

// The first three cases fail on price: 99 against 100, and 199 against 200 once level 0 is owned.
// The last has plenty of gold, so only the lack of a further level can refuse it. The names become
// part of the test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedPurchaseTest,
                         ::testing::Values(RefusedPurchase{"NoGold", 0, 0},
                                           RefusedPurchase{"OneShortOfTheFirstLevel", 99, 0},
                                           RefusedPurchase{"OneShortOfTheSecondLevel", 199, 1},
                                           RefusedPurchase{"EveryLevelBought", 100000, 3}),
                         [](const ::testing::TestParamInfo<RefusedPurchase>& info) { return info.param.name; });

TEST_F(UpgradesManagerTest, ExactlyThePriceIsEnough)
{
    UpgradesManager* upgrades = Start();
    SetGold(500);
    EXPECT_TRUE(upgrades->TryBuyNextLevel(UpgradeType::Revive, Gold()));
    EXPECT_EQ(Gold().Amount(), 0);
    EXPECT_TRUE(upgrades->IsUpgradeAcquired(UpgradeType::Revive));
    EXPECT_EQ(upgrades->GetNextLevelCost(UpgradeType::Revive), std::nullopt) << "the revive has one level";
}

TEST_F(UpgradesManagerTest, ListenersOfTheGoldChangeAlreadySeeTheNewLevel)
{
    UpgradesManager* upgrades = Start();
    SetGold(1000);
    // No level reads -2, so a failure tells two mistakes apart: -2 means the listener never ran,
    // -1 that it ran before the level was raised.
    int levelSeen = -2;
    Gold().onGoldAmountChanged.Subscribe([&](int) { levelSeen = upgrades->GetUpgradeLevel(UpgradeType::Armor); });
    // The level has to be raised before the gold is withdrawn, since the withdrawal runs the
    // listeners at once and they may read the level.
    ASSERT_TRUE(upgrades->TryBuyNextLevel(UpgradeType::Armor, Gold()));
    EXPECT_EQ(levelSeen, 0);
}

TEST_F(UpgradesManagerTest, StartUpReadsTheStoredLevels)
{
    // As a save file from an earlier run leaves the record: entries, no working map yet.
    UpgradesRecord().FromJson(nlohmann::json::parse(
        R"({ "savedUpgrades": [ { "upgradeType": 0, "level": 2 }, { "upgradeType": 4, "level": 0 } ] })"));
    // Must follow FromJson, or the service would start from an empty record. In the stored entries
    // type 0 is Armor and type 4 is Revive.
    UpgradesManager* upgrades = Start();
    EXPECT_EQ(upgrades->GetUpgradeLevel(UpgradeType::Armor), 2);
    EXPECT_FLOAT_EQ(upgrades->GetUpgradeValue(UpgradeType::Armor), 0.7f);
    EXPECT_TRUE(upgrades->IsUpgradeAcquired(UpgradeType::Revive));
    // Level 2 is the last of Armor's three, so no price is left.
    EXPECT_EQ(upgrades->GetNextLevelCost(UpgradeType::Armor), std::nullopt);
}

TEST_F(UpgradesManagerTest, ALevelSavedPastTheAuthoredOnesReadsAsTheLast)
{
    UpgradesRecord().FromJson(nlohmann::json::parse(R"({ "savedUpgrades": [ { "upgradeType": 0, "level": 7 } ] })"));
    UpgradesManager* upgrades = Start();
    // Index 7 lies past the last index, 2, so the value is read from level 2 instead of beyond the
    // list.
    EXPECT_FLOAT_EQ(upgrades->GetUpgradeValue(UpgradeType::Armor), 0.7f);
    EXPECT_EQ(upgrades->GetNextLevelCost(UpgradeType::Armor), std::nullopt);
}

TEST_F(UpgradesManagerTest, DevStartLevelRaisesOnlyLowerSavedLevels)
{
    UpgradesRecord().FromJson(nlohmann::json::parse(R"({ "savedUpgrades": [ { "upgradeType": 3, "level": 2 } ] })"));
    // The last argument of MakeUpgrade is the dev start level, also an index. Armor goes from -1
    // to 1, Damage (type 3) keeps its saved 2 over 0, and -1 leaves Health unbought.
    UpgradesManager* upgrades =
        StartUpgrades(MakeDatabase({MakeUpgrade(UpgradeType::Armor, {{1, 0.9f}, {2, 0.8f}, {3, 0.7f}}, 1),
                                    MakeUpgrade(UpgradeType::Damage, {{1, 1.1f}, {2, 1.2f}, {3, 1.3f}}, 0),
                                    MakeUpgrade(UpgradeType::Health, {{1, 5.0f}}, -1)}));
    EXPECT_EQ(upgrades->GetUpgradeLevel(UpgradeType::Armor), 1) << "raised from nothing";
    EXPECT_EQ(upgrades->GetUpgradeLevel(UpgradeType::Damage), 2) << "kept: already above";
    EXPECT_EQ(upgrades->GetUpgradeLevel(UpgradeType::Health), -1) << "-1 raises nothing";
}

TEST_F(UpgradesManagerTest, ASecondServiceRemovesItselfAndTheFirstStays)
{
    UpgradesManager* first = Start();
    first->IncrementUpgradeLevel(UpgradeType::Armor);
    auto* otherHost = Engine::Core::GameObject::Create("Second Controller");
    // The value 0.5 differs from the first database's 0.9, so the value read below shows which
    // database is in use.
    UpgradesManager::CreateService(otherHost, MakeDatabase({MakeUpgrade(UpgradeType::Armor, {{1, 0.5f}})}));
    MetaTesting::Frames();
    EXPECT_EQ(Fernhollow::GameController::GetUpgradesManager(), first);
    EXPECT_EQ(first->GetUpgradeLevel(UpgradeType::Armor), 0);
    EXPECT_FLOAT_EQ(first->GetUpgradeValue(UpgradeType::Armor), 0.9f);
    const auto& objects = Engine::Core::World::Objects();
    // The whole host object has to be gone, not just the service on it. Entries in the world's
    // list can be null, hence the check before the name.
    EXPECT_TRUE(std::none_of(objects.begin(), objects.end(),
                             [](const auto& o) { return o && o->Name() == "Second Controller"; }));
}

TEST_F(UpgradesManagerTest, WithoutASaveServiceLevelsStillCountForTheSession)
{
    // Has to come before Start, which looks for the save service and logs when there is none.
    Fernhollow::GameController::RegisterSaveManager(nullptr);
    Engine::Core::LogCapture log;
    UpgradesManager* upgrades = Start();
    EXPECT_TRUE(log.ContainsText("not saved"));
    // The purse is an argument of the purchase, so a free-standing one serves when no save holds
    // the gold.
    Fernhollow::CurrencySave gold;
    gold.Deposit(100);
    EXPECT_TRUE(upgrades->TryBuyNextLevel(UpgradeType::Armor, gold));
    EXPECT_EQ(upgrades->GetUpgradeLevel(UpgradeType::Armor), 0);
}

} // namespace
