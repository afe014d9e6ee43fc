#pragma once

#include "game/abilities/AbilityLevel.h"

#include <cstdint>

namespace Fernhollow::Abilities {

// One authored level of the SteelSword ability; values are absolute for that level.
class SteelSwordWeaponAbilityLevel : public AbilityLevel {
public:
    float abilityCooldown = 1.5f; // seconds from one burst to the next
    std::int32_t slashesCount = 1; // slashes in a burst
    float damage = 1.0f; // multiplier of the player's damage
    float slashSize = 1.0f; // scale
    float timeBetweenSlashes = 0.2f; // seconds

    // Every authored field, by name, for the level reader.
    template <class Visitor>
    void VisitFields(Visitor&& visit)
    {
        visit("abilityCooldown", abilityCooldown);
        visit("slashesCount", slashesCount);
        visit("damage", damage);
        visit("slashSize", slashSize);
        visit("timeBetweenSlashes", timeBetweenSlashes);
    }
};

} // namespace Fernhollow::Abilities
