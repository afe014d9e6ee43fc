#pragma once

#include "game/abilities/AbilityLevel.h"

#include <cstdint>

namespace Fernhollow::Abilities {

// One authored level of the Magnet ability; values are absolute for that level.
class MagnetAbilityLevel : public AbilityLevel {
public:
    float radiusMultiplier = 1.0f; // factor on the magnet radius

    // Every authored field, by name, for the level reader.
    template <class Visitor>
    void VisitFields(Visitor&& visit)
    {
        visit("radiusMultiplier", radiusMultiplier);
    }
};

} // namespace Fernhollow::Abilities
