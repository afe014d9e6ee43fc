#pragma once

#include "game/abilities/AbilityLevel.h"

#include <cstdint>

namespace Fernhollow::Abilities {

// One authored level of the WoodenWand ability; values are absolute for that level.
class WoodenWandWeaponAbilityLevel : public AbilityLevel {
public:
    float abilityCooldown = 1.0f; // seconds between shots
    float projectileSpeed = 6.0f; // units per second
    float damage = 1.0f; // multiplier of the player's damage
    float projectileSize = 1.0f; // scale
    float projectileLifetime = 2.0f; // seconds

    // Every authored field, by name, for the level reader.
    template <class Visitor>
    void VisitFields(Visitor&& visit)
    {
        visit("abilityCooldown", abilityCooldown);
        visit("projectileSpeed", projectileSpeed);
        visit("damage", damage);
        visit("projectileSize", projectileSize);
        visit("projectileLifetime", projectileLifetime);
    }
};

} // namespace Fernhollow::Abilities
