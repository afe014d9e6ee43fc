#pragma once

#include "game/abilities/AbilityLevel.h"

#include <cstdint>

namespace Fernhollow::Abilities {

// One authored level of the Damage ability; values are absolute for that level.
class DamageAbilityLevel : public AbilityLevel {
public:
    float damageMultiplier = 1.0f; // factor on the damage

    // Every authored field, by name, for the level reader.
    template <class Visitor>
    void VisitFields(Visitor&& visit)
    {
        visit("damageMultiplier", damageMultiplier);
    }
};

} // namespace Fernhollow::Abilities
