#pragma once

#include "game/abilities/AbilityLevel.h"

#include <cstdint>

namespace Fernhollow::Abilities {

// One authored level of the MaxHP ability; values are absolute for that level.
class MaxHPAbilityLevel : public AbilityLevel {
public:
    float maxHPMultiplier = 1.0f; // factor on the maximum HP

    // Every authored field, by name, for the level reader.
    template <class Visitor>
    void VisitFields(Visitor&& visit)
    {
        visit("maxHPMultiplier", maxHPMultiplier);
    }
};

} // namespace Fernhollow::Abilities
