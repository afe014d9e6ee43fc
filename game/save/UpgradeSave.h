#pragma once

#include "game/meta/UpgradeType.h"

#include <cstdint>

namespace Fernhollow::Upgrades {

// One stored entry of the upgrades record: a type and its bought level.
class UpgradeSave {
public:
    UpgradeSave() = default;
    UpgradeSave(Upgrades::UpgradeType type, std::int32_t level) : upgradeType(type), level(level) {}

    Upgrades::UpgradeType UpgradeType() const { return upgradeType; }
    std::int32_t Level() const { return level; }

private:
    Upgrades::UpgradeType upgradeType = Upgrades::UpgradeType::Armor;
    std::int32_t level = 0;
};

} // namespace Fernhollow::Upgrades
