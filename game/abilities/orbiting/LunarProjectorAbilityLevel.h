#pragma once

#include "game/abilities/AbilityLevel.h"

#include <cstdint>

namespace Fernhollow::Abilities {

// One authored level of the LunarProjector ability; values are absolute for that level.
class LunarProjectorAbilityLevel : public AbilityLevel {
public:
    std::int32_t projectileCount = 1;
    float projectileLifetime = 3.0f;
    float abilityCooldown = 3.0f;
    float initialRadius = 1.0f;
    float angularSpeed = 90.0f; // degrees per second
    float damage = 1.0f;

    // Every authored field, by name, for the level reader.
    template <class Visitor>
    void VisitFields(Visitor&& visit)
    {
        visit("projectileCount", projectileCount);
        visit("projectileLifetime", projectileLifetime);
        visit("abilityCooldown", abilityCooldown);
        visit("initialRadius", initialRadius);
        visit("angularSpeed", angularSpeed);
        visit("damage", damage);
    }
};

} // namespace Fernhollow::Abilities
