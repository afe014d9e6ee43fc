#pragma once

#include "game/abilities/AbilityLevel.h"

#include <cstdint>

namespace Fernhollow::Abilities {

// One authored level of the Size ability; values are absolute for that level.
class SizeAbilityLevel : public AbilityLevel {
public:
    float sizeMultiplier = 1.0f; // factor on ability sizes

    // Every authored field, by name, for the level reader.
    template <class Visitor>
    void VisitFields(Visitor&& visit)
    {
        visit("sizeMultiplier", sizeMultiplier);
    }
};

} // namespace Fernhollow::Abilities
