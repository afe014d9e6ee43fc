#pragma once

#include "game/abilities/AbilityLevel.h"

#include <cstdint>

namespace Fernhollow::Abilities {

// One authored level of the Boomerang ability; values are absolute for that level.
class BoomerangAbilityLevel : public AbilityLevel {
public:
    std::int32_t projectileCount = 1;
    float projectileLifetime = 1.5f;
    float timeBetweenProjectiles = 0.2f;
    float abilityCooldown = 2.0f;
    float projectileTravelDistance = 4.0f;
    float damage = 1.0f;
    float projectileSize = 1.0f;

    // Every authored field, by name, for the level reader.
    template <class Visitor>
    void VisitFields(Visitor&& visit)
    {
        visit("projectileCount", projectileCount);
        visit("projectileLifetime", projectileLifetime);
        visit("timeBetweenProjectiles", timeBetweenProjectiles);
        visit("abilityCooldown", abilityCooldown);
        visit("projectileTravelDistance", projectileTravelDistance);
        visit("damage", damage);
        visit("projectileSize", projectileSize);
    }
};

} // namespace Fernhollow::Abilities
