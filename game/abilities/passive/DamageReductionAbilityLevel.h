#pragma once

#include "game/abilities/AbilityLevel.h"

#include <cstdint>

namespace Fernhollow::Abilities {

// One authored level of the DamageReduction ability; values are absolute for that level.
class DamageReductionAbilityLevel : public AbilityLevel {
public:
    std::int32_t damageReductionPercent = 10; // percent taken off every hit

    // Every authored field, by name, for the level reader.
    template <class Visitor>
    void VisitFields(Visitor&& visit)
    {
        visit("damageReductionPercent", damageReductionPercent);
    }
};

} // namespace Fernhollow::Abilities
