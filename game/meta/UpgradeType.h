#pragma once

#include <cstdint>

namespace Fernhollow::Upgrades {

// Permanent upgrades. The values are stored in save files, so they never change.
enum class UpgradeType : std::int32_t {
    Armor = 0,
    Health = 1,
    Healing = 2,
    Damage = 3,
    Revive = 4,
};

} // namespace Fernhollow::Upgrades
