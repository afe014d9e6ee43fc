#pragma once

#include "game/abilities/AbilityLevel.h"

#include <cstdint>

namespace Fernhollow::Abilities {

// One authored level of the IncreasedGold ability; values are absolute for that level.
class GoldAbilityLevel : public AbilityLevel {
public:
    float goldMultiplier = 1.0f; // factor on picked-up gold

    // Every authored field, by name, for the level reader.
    template <class Visitor>
    void VisitFields(Visitor&& visit)
    {
        visit("goldMultiplier", goldMultiplier);
    }
};

} // namespace Fernhollow::Abilities
