#pragma once

#include "game/abilities/AbilityLevel.h"

#include <cstdint>

namespace Fernhollow::Abilities {

// One authored level of the SolarMagnifier ability; values are absolute for that level.
class SolarMagnifierAbilityLevel : public AbilityLevel {
public:
    float abilityCooldown = 3.0f;
    float projectileLifetime = 3.0f;
    float timeBetweenProjectiles = 0.2f;
    std::int32_t projectileCount = 1;
    float damagePerSecond = 1.0f;
    float damageRate = 4.0f; // ticks per second
    float additionalDamagePerSecond = 0.0f;
    float additionalDamageRadius = 0.0f;
    float projectileSpeed = 2.0f;

    // Every authored field, by name, for the level reader.
    template <class Visitor>
    void VisitFields(Visitor&& visit)
    {
        visit("abilityCooldown", abilityCooldown);
        visit("projectileLifetime", projectileLifetime);
        visit("timeBetweenProjectiles", timeBetweenProjectiles);
        visit("projectileCount", projectileCount);
        visit("damagePerSecond", damagePerSecond);
        visit("damageRate", damageRate);
        visit("additionalDamagePerSecond", additionalDamagePerSecond);
        visit("additionalDamageRadius", additionalDamageRadius);
        visit("projectileSpeed", projectileSpeed);
    }
};

} // namespace Fernhollow::Abilities
