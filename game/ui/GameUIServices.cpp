/*
 * Gives UI code one place to ask for run and menu actions. Each call first tries a replaceable
 * function and, when none is set, goes to the stage controller, the game controller or the save.
 * The functions are looked up on every call, so setting one or calling Reset takes effect at once.
 */
#include "game/ui/GameUIServices.h"

#include "engine/timeline/TimelineDirector.h"
#include "game/run/GameController.h"
#include "game/run/StageController.h"
#include "game/meta/UpgradeType.h"
#include "game/save/ISaveManager.h"
#include "game/save/UpgradesSave.h"

#include <algorithm>

namespace Fernhollow::UI {

// Without a save manager or record the answer is false. A level of 0 already counts as owned,
// since only -1 means none; after that, a stored entry of the Revive type is enough, whatever its
// level.
bool GameUIServices::IsReviveUpgradeOwned()
{
    if (reviveUpgrade) {
        return reviveUpgrade();
    }
    Save::ISaveManager* saves = GameController::SaveManager();
    const Upgrades::UpgradesSave* record = saves ? saves->GetSave<Upgrades::UpgradesSave>("Upgrades Save") : nullptr;
    if (!record) {
        return false;
    }
    // The working levels once the record's owner has initialised it, the stored entries before that.
    if (record->GetUpgradeLevel(Upgrades::UpgradeType::Revive) != -1) {
        return true;
    }
    const auto& stored = record->SavedUpgrades();
    return std::any_of(stored.begin(), stored.end(),
                       [](const Upgrades::UpgradeSave& entry) { return entry.UpgradeType() == Upgrades::UpgradeType::Revive; });
}

void GameUIServices::ReturnToMainMenu()
{
    if (returnToMainMenu) {
        returnToMainMenu();
        return;
    }
    StageController::ReturnToMainMenu();
}

void GameUIServices::LoadMainMenu()
{
    if (loadMainMenu) {
        loadMainMenu();
        return;
    }
    GameController::LoadMainMenu();
}

void GameUIServices::ResurrectPlayer()
{
    if (resurrectPlayer) {
        resurrectPlayer();
        return;
    }
    StageController::ResurrectPlayer();
}

double GameUIServices::TimelineTime()
{
    if (timelineTime) {
        return timelineTime();
    }
    const Engine::Timeline::TimelineDirector* director = StageController::Director();
    // Reads as the start of the run, 0, while no director exists.
    return director ? director->Time() : 0.0;
}

void GameUIServices::Reset()
{
    reviveUpgrade = nullptr;
    returnToMainMenu = nullptr;
    loadMainMenu = nullptr;
    resurrectPlayer = nullptr;
    timelineTime = nullptr;
}

} // namespace Fernhollow::UI
