#pragma once

#include "game/abilities/AbilityLevel.h"

#include <cstdint>

namespace Fernhollow::Abilities {

// One authored level of the IceShard ability; values are absolute for that level.
class IceShardAbilityLevel : public AbilityLevel {
public:
    float abilityCooldown = 3.0f;
    float projectileSpeed = 4.0f;
    float damage = 1.0f;
    float projectileSize = 1.0f;
    std::int32_t projectilesCount = 1;
    float projectileLifetime = 3.0f;

    // Every authored field, by name, for the level reader.
    template <class Visitor>
    void VisitFields(Visitor&& visit)
    {
        visit("abilityCooldown", abilityCooldown);
        visit("projectileSpeed", projectileSpeed);
        visit("damage", damage);
        visit("projectileSize", projectileSize);
        visit("projectilesCount", projectilesCount);
        visit("projectileLifetime", projectileLifetime);
    }
};

} // namespace Fernhollow::Abilities
