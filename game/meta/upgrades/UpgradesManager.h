#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/meta/UpgradeType.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Engine::Core {
class GameObject;
}

namespace Fernhollow {

class CurrencySave;

namespace Upgrades {
class UpgradeData;
class UpgradesDatabase;
class UpgradesSave;
} // namespace Upgrades

// The process-wide registry of permanent upgrades: which level of each is
// bought (the "Upgrades Save" record) and what that level gives. It sits on
// the game controller's object, which holds it as its authored
// upgradesManager. The save service must be registered before it is created.
class UpgradesManager : public Engine::Core::Component {
public:
    static constexpr const char* SAVE_NAME = "Upgrades Save";

    // Authored.
    std::shared_ptr<const Upgrades::UpgradesDatabase> database;

    // The live copy, or none.
    // Adds the service to `host` with its database set before it wakes.
    static UpgradesManager* CreateService(Engine::Core::GameObject* host,
                                          std::shared_ptr<const Upgrades::UpgradesDatabase> database);

    // Index of the highest bought level; -1 when nothing is bought.
    std::int32_t GetUpgradeLevel(Upgrades::UpgradeType upgradeType) const;
    bool IsUpgradeAcquired(Upgrades::UpgradeType upgradeType) const;
    // One level more (a first purchase goes from -1 to 0); spends nothing.
    void IncrementUpgradeLevel(Upgrades::UpgradeType upgradeType);
    const Upgrades::UpgradeData* GetUpgradeData(Upgrades::UpgradeType upgradeType) const;
    // The value of the bought level; 0 when nothing is bought.
    float GetUpgradeValue(Upgrades::UpgradeType upgradeType) const;

    // The price of the next level; none once every level is bought (or the
    // upgrade is not in the database).
    std::optional<std::int32_t> GetNextLevelCost(Upgrades::UpgradeType upgradeType) const;
    // Takes the next level's price from gold and raises the level; changes
    // nothing and answers false when gold is short or every level is bought.
    bool TryBuyNextLevel(Upgrades::UpgradeType upgradeType, CurrencySave& gold);

    Upgrades::UpgradesSave* Save() const { return save; }

protected:
    void Awake() override;

private:
    Upgrades::UpgradesSave* save = nullptr;
    // Stands in for the record when no save service is running.
    std::unique_ptr<Upgrades::UpgradesSave> unsavedRecord;
};

} // namespace Fernhollow
