#pragma once

#include "game/common/pools/ObjectTemplate.h"
#include "game/ui/meta/GridWindowBehavior.h"

#include <functional>
#include <memory>
#include <vector>

namespace Fernhollow::Upgrades {
class UpgradesDatabase;
}

namespace Fernhollow::UI {

class UpgradeItemBehavior;

// The main menu's upgrades window: one card per permanent upgrade, in the
// database's order, each buying the next level with gold.
class UpgradesWindowBehavior : public GridWindowBehavior {
public:
    // Authored.
    std::shared_ptr<const Upgrades::UpgradesDatabase> database;
    // Builds one card; its root carries an UpgradeItemBehavior.
    Pool::ObjectTemplate itemTemplate;

    // Once, by the menu: the back button runs the callback; one card per upgrade.
    void Init(std::function<void()> onBackButtonClicked) override;

    const std::vector<UpgradeItemBehavior*>& Items() const { return upgradeItems; }

private:
    std::vector<UpgradeItemBehavior*> upgradeItems;
};

} // namespace Fernhollow::UI
