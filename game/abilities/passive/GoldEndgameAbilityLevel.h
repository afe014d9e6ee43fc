#pragma once

#include "game/abilities/AbilityLevel.h"

#include <cstdint>

namespace Fernhollow::Abilities {

// One authored level of the GoldEndgame ability; values are absolute for that level.
class GoldEndgameAbilityLevel : public AbilityLevel {
public:
    std::int32_t goldAmount = 40; // gold per pick, before the gold multiplier

    // Every authored field, by name, for the level reader.
    template <class Visitor>
    void VisitFields(Visitor&& visit)
    {
        visit("goldAmount", goldAmount);
    }
};

} // namespace Fernhollow::Abilities
