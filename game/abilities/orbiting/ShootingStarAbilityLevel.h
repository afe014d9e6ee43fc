#pragma once

#include "game/abilities/AbilityLevel.h"

#include <cstdint>

namespace Fernhollow::Abilities {

// One authored level of the ShootingStar ability; values are absolute for that level.
class ShootingStarAbilityLevel : public AbilityLevel {
public:
    float damage = 1.0f;
    float abilityCooldown = 4.0f;
    float projectileLifetime = 3.0f;
    std::int32_t projectilesCount = 2;
    float radius = 2.5f;
    float angularSpeed = -200.0f; // degrees per second

    // Every authored field, by name, for the level reader.
    template <class Visitor>
    void VisitFields(Visitor&& visit)
    {
        visit("damage", damage);
        visit("abilityCooldown", abilityCooldown);
        visit("projectileLifetime", projectileLifetime);
        visit("projectilesCount", projectilesCount);
        visit("radius", radius);
        visit("angularSpeed", angularSpeed);
    }
};

} // namespace Fernhollow::Abilities
