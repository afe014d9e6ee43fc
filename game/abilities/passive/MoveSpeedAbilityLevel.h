#pragma once

#include "game/abilities/AbilityLevel.h"

#include <cstdint>

namespace Fernhollow::Abilities {

// One authored level of the MoveSpeed ability; values are absolute for that level.
class MoveSpeedAbilityLevel : public AbilityLevel {
public:
    float speedMultiplier = 1.0f; // factor on the move speed

    // Every authored field, by name, for the level reader.
    template <class Visitor>
    void VisitFields(Visitor&& visit)
    {
        visit("speedMultiplier", speedMultiplier);
    }
};

} // namespace Fernhollow::Abilities
