/*
 * Fills the upgrades window with cards when the menu calls Init. Each database entry gets an
 * instance of the card template, started at the level after the one owned, then listed both here
 * and in the base window's grid. Navigation is reset last, once the cards are in, and also when
 * there is no database to read.
 */
#include "game/ui/meta/UpgradesWindowBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/meta/upgrades/UpgradesDatabase.h"
#include "game/meta/upgrades/UpgradesManager.h"
#include "game/run/GameController.h"
#include "game/ui/meta/UpgradeItemBehavior.h"

namespace Fernhollow::UI {

void UpgradesWindowBehavior::Init(std::function<void()> onBackButtonClicked)
{
    BindBackButton(std::move(onBackButtonClicked));
    if (!database) {
        Engine::Core::Log::Error("Upgrades window has no upgrades database");
        ResetNavigation();
        return;
    }
    const UpgradesManager* upgrades = GameController::GetUpgradesManager();
    for (int i = 0; i < database->UpgradesCount(); ++i) {
        const Upgrades::UpgradeData* upgrade = database->GetUpgrade(i);
        Engine::Core::GameObject* object = itemTemplate.Instantiate(itemsParent);
        UpgradeItemBehavior* item = object ? object->GetComponent<UpgradeItemBehavior>() : nullptr;
        if (!item) {
            Engine::Core::Log::Error("Upgrade card template " + itemTemplate.Name() + " has no upgrade card");
            continue;
        }
        // An owned level of -1 stands for nothing bought, so the card starts at id 0; a missing
        // manager is treated the same way.
        const int level = upgrades ? upgrades->GetUpgradeLevel(upgrade->UpgradeType()) : -1;
        item->Init(upgrade, level + 1);
        upgradeItems.push_back(item);
        AddItem(item);
    }
    ResetNavigation();
}

} // namespace Fernhollow::UI
