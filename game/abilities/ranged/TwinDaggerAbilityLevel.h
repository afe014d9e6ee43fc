#pragma once

#include "game/abilities/AbilityLevel.h"

#include <cstdint>

namespace Fernhollow::Abilities {

// One authored level of the TwinDagger ability; values are absolute for that level.
class TwinDaggerAbilityLevel : public AbilityLevel {
public:
    std::int32_t projectileCount = 2;
    float abilityCooldown = 1.5f;
    float damage = 1.0f;

    // Every authored field, by name, for the level reader.
    template <class Visitor>
    void VisitFields(Visitor&& visit)
    {
        visit("projectileCount", projectileCount);
        visit("abilityCooldown", abilityCooldown);
        visit("damage", damage);
    }
};

} // namespace Fernhollow::Abilities
