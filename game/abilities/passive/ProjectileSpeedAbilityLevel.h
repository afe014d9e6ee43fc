#pragma once

#include "game/abilities/AbilityLevel.h"

#include <cstdint>

namespace Fernhollow::Abilities {

// One authored level of the ProjectileSpeed ability; values are absolute for that level.
class ProjectileSpeedAbilityLevel : public AbilityLevel {
public:
    float projectileSpeedMultiplier = 1.0f; // factor on projectile speeds

    // Every authored field, by name, for the level reader.
    template <class Visitor>
    void VisitFields(Visitor&& visit)
    {
        visit("projectileSpeedMultiplier", projectileSpeedMultiplier);
    }
};

} // namespace Fernhollow::Abilities
