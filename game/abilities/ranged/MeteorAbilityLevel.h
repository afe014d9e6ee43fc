#pragma once

#include "game/abilities/AbilityLevel.h"

#include <cstdint>

namespace Fernhollow::Abilities {

// One authored level of the Meteor ability; values are absolute for that level.
class MeteorAbilityLevel : public AbilityLevel {
public:
    std::int32_t projectilesCount = 1;
    float timeBetweenProjectiles = 0.2f;
    float abilityCooldown = 2.0f;
    float damage = 1.0f;
    float explosionRadius = 1.0f;

    // Every authored field, by name, for the level reader.
    template <class Visitor>
    void VisitFields(Visitor&& visit)
    {
        visit("projectilesCount", projectilesCount);
        visit("timeBetweenProjectiles", timeBetweenProjectiles);
        visit("abilityCooldown", abilityCooldown);
        visit("damage", damage);
        visit("explosionRadius", explosionRadius);
    }
};

} // namespace Fernhollow::Abilities
