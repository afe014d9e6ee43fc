#pragma once

#include "game/abilities/AbilityLevel.h"

#include <cstdint>

namespace Fernhollow::Abilities {

// One authored level of the Recoiler ability; values are absolute for that level.
class RecoilerAbilityLevel : public AbilityLevel {
public:
    float projectileLifetime = 3.0f;
    float abilityCooldown = 3.0f;
    float projectileTravelDistance = 4.0f;
    float angularSpeed = 180.0f; // degrees per second
    float damage = 1.0f;
    float projectileSize = 1.0f;

    // Every authored field, by name, for the level reader.
    template <class Visitor>
    void VisitFields(Visitor&& visit)
    {
        visit("projectileLifetime", projectileLifetime);
        visit("abilityCooldown", abilityCooldown);
        visit("projectileTravelDistance", projectileTravelDistance);
        visit("angularSpeed", angularSpeed);
        visit("damage", damage);
        visit("projectileSize", projectileSize);
    }
};

} // namespace Fernhollow::Abilities
