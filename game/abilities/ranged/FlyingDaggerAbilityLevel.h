#pragma once

#include "game/abilities/AbilityLevel.h"

#include <cstdint>

namespace Fernhollow::Abilities {

// One authored level of the FlyingDagger ability; values are absolute for that level.
class FlyingDaggerAbilityLevel : public AbilityLevel {
public:
    std::int32_t projectileCount = 1;
    float projectileLifetime = 2.0f;
    float timeBetweenProjectiles = 0.1f;
    float abilityCooldown = 2.0f;
    float throwingForce = 5.0f;
    float spread = 30.0f; // degrees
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
        visit("throwingForce", throwingForce);
        visit("spread", spread);
        visit("damage", damage);
        visit("projectileSize", projectileSize);
    }
};

} // namespace Fernhollow::Abilities
