#pragma once

#include "game/meta/UpgradeType.h"

#include <string>

namespace Fernhollow::Upgrades {
class UpgradeData;
}

namespace Fernhollow::UI {

// What an upgrade does now and what its next level would make of it, from
// the authored level values ("damage taken -5% → -10%", "max HP +10 → +20",
// "revive none → once", in the chosen language); at the last level only what
// it does now.
class UpgradeEffectText {
public:
    static std::string Label(Upgrades::UpgradeType type);
    // The effect of one level's value; `bought` false gives the effect of owning none.
    static std::string Effect(Upgrades::UpgradeType type, float value, bool bought);
    // nextLevelId: the index of the next level to buy (the bought level + 1).
    static std::string Line(const Upgrades::UpgradeData& data, int nextLevelId);
};

} // namespace Fernhollow::UI
