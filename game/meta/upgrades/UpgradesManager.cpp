/*
 * Keeps the bought level of each permanent upgrade and turns it into values and prices. Levels
 * live in the save record, while values and prices come from the shared database; Awake connects
 * to the record, and the other methods combine the two by upgrade type. Level -1 means not bought,
 * and levels from 0 index the database's level list. The database has to be set before Awake,
 * which reads it.
 */
#include "game/meta/upgrades/UpgradesManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "game/meta/upgrades/UpgradeData.h"
#include "game/meta/upgrades/UpgradesDatabase.h"
#include "game/run/GameController.h"
#include "game/save/CurrencySave.h"
#include "game/save/ISaveManager.h"
#include "game/save/UpgradesSave.h"

#include <algorithm>

namespace Fernhollow {

using Engine::Core::Log;
using Upgrades::UpgradeData;
using Upgrades::UpgradeType;

UpgradesManager* UpgradesManager::CreateService(Engine::Core::GameObject* host,
                                                std::shared_ptr<const Upgrades::UpgradesDatabase> database)
{
    // Holds back Awake until this function returns, so that the database assigned below is already
    // there when it runs.
    Engine::Core::World::AwakeHold hold;
    auto* manager = host->AddComponent<UpgradesManager>();
    manager->database = std::move(database);
    return manager;
}

void UpgradesManager::Awake()
{
    const UpgradesManager* registered = GameController::GetUpgradesManager();
    if (registered != nullptr && registered != this) {
        // The main menu was loaded again; the service the game controller holds stays.
        Engine::Core::Destroy(GetGameObject());
        return;
    }
    Engine::Core::SceneManager::DontDestroyOnLoad(GetGameObject());

    if (Save::ISaveManager* saves = GameController::SaveManager()) {
        save = saves->GetSave<Upgrades::UpgradesSave>(SAVE_NAME);
    }
    if (save == nullptr) {
        Log::Error("Upgrades are not saved: the save service is not ready");
        unsavedRecord = std::make_unique<Upgrades::UpgradesSave>();
        save = unsavedRecord.get();
    }
    save->Init();

    if (!database) {
        Log::Error("Upgrades manager has no upgrades database");
        return;
    }
    for (const UpgradeData& upgrade : database->Upgrades()) {
        // Raises a level but never lowers it: with a start level of 3, a saved 1 becomes 3 and a
        // saved 5 stays 5.
        if (save->GetUpgradeLevel(upgrade.UpgradeType()) < upgrade.DevStartLevel()) {
            save->SetUpgradeLevel(upgrade.UpgradeType(), upgrade.DevStartLevel());
        }
    }
}

std::int32_t UpgradesManager::GetUpgradeLevel(UpgradeType upgradeType) const
{
    return save != nullptr ? save->GetUpgradeLevel(upgradeType) : -1;
}

bool UpgradesManager::IsUpgradeAcquired(UpgradeType upgradeType) const { return GetUpgradeLevel(upgradeType) != -1; }

// Checks no upper limit; TryBuyNextLevel does that through GetNextLevelCost before it calls this.
void UpgradesManager::IncrementUpgradeLevel(UpgradeType upgradeType)
{
    if (save != nullptr) {
        save->SetUpgradeLevel(upgradeType, save->GetUpgradeLevel(upgradeType) + 1);
    }
}

const UpgradeData* UpgradesManager::GetUpgradeData(UpgradeType upgradeType) const
{
    return database ? database->GetUpgrade(upgradeType) : nullptr;
}

float UpgradesManager::GetUpgradeValue(UpgradeType upgradeType) const
{
    const std::int32_t level = GetUpgradeLevel(upgradeType);
    const UpgradeData* data = GetUpgradeData(upgradeType);
    // Covers both an upgrade not yet bought and a type the database does not list. The level must
    // be known to be 0 or more before it serves as an index below.
    if (level < 0 || data == nullptr) {
        return 0.0f;
    }
    // A save from content that had more levels keeps the best level there is now.
    return data->GetLevel(std::min(level, data->LevelsCount() - 1)).Value();
}

std::optional<std::int32_t> UpgradesManager::GetNextLevelCost(UpgradeType upgradeType) const
{
    const UpgradeData* data = GetUpgradeData(upgradeType);
    // From -1 the next level is 0, the first price. With five levels, a bought level of 4 gives 5,
    // which is past the end, so there is no price.
    const std::int32_t next = GetUpgradeLevel(upgradeType) + 1;
    if (data == nullptr || next < 0 || next >= data->LevelsCount()) {
        return std::nullopt;
    }
    return data->GetLevel(next).Cost();
}

bool UpgradesManager::TryBuyNextLevel(UpgradeType upgradeType, CurrencySave& gold)
{
    // The price has to be read before the level goes up: afterwards the same call would give the
    // price of the level after it. Affordability is also settled first, since the level is raised
    // before the gold is taken.
    const std::optional<std::int32_t> cost = GetNextLevelCost(upgradeType);
    if (!cost || !gold.CanAfford(*cost)) {
        return false;
    }
    // The level first: whoever hears the gold change already sees the new level.
    IncrementUpgradeLevel(upgradeType);
    return gold.TryWithdraw(*cost);
}

} // namespace Fernhollow
