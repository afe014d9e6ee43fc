#pragma once

#include "game/abilities/AbilityType.h"

#include <functional>
#include <string>
#include <string_view>

namespace Fernhollow::Abilities {

class AbilityData;

// What a level-up card tells in numbers, built from the ability's authored
// levels: for a held ability, each value the next level changes
// ("damage 12 → 14"); for a new one, its first level's main values; for an
// evolution, what it evolves from. Damage is shown as dealt, the level's
// multiplier times the player's damage; other values as authored.
class AbilityCardText {
public:
    // Lines shown at most, the most telling first (damage, count, cooldown).
    static constexpr int MAX_LINES = 3;

    // level: the saved level index, -1 when the ability is not held.
    // playerDamage: what a multiplier of 1 deals.
    static std::string Changes(const AbilityData& data, int level, float playerDamage);
    // "evolves from A + B" from the evolution's requirements; empty for other abilities.
    using Lookup = std::function<const AbilityData*(AbilityType)>;
    static std::string EvolvesFrom(const AbilityData& data, const Lookup& find);

    // A value as the card shows it under its field name ("2 s", "+10%", "×1.08").
    static std::string FormatValue(std::string_view field, float value, float playerDamage);
    // The field's name on the card, in the chosen language; empty for a field the card leaves out.
    static std::string Label(std::string_view field);
};

} // namespace Fernhollow::Abilities
