#pragma once

#include "game/abilities/AbilityLevel.h"

#include <cstdint>

namespace Fernhollow::Abilities {

// One authored level of the SilverStakes ability; values are absolute for that level.
class SilverStakesAbilityLevel : public AbilityLevel {
public:
    float projectileSpeed = 4.0f;
    float damage = 1.0f;
    float projectileSize = 1.0f;
    std::int32_t projectilesCount = 1;

    // Every authored field, by name, for the level reader.
    template <class Visitor>
    void VisitFields(Visitor&& visit)
    {
        visit("projectileSpeed", projectileSpeed);
        visit("damage", damage);
        visit("projectileSize", projectileSize);
        visit("projectilesCount", projectilesCount);
    }
};

} // namespace Fernhollow::Abilities
