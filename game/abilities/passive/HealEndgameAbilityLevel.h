#pragma once

#include "game/abilities/AbilityLevel.h"

#include <cstdint>

namespace Fernhollow::Abilities {

// One authored level of the HealEndgame ability; values are absolute for that level.
class HealEndgameAbilityLevel : public AbilityLevel {
public:
    std::int32_t healPersentage = 40; // percent of the maximum HP healed per pick

    // Every authored field, by name, for the level reader.
    template <class Visitor>
    void VisitFields(Visitor&& visit)
    {
        visit("healPersentage", healPersentage);
    }
};

} // namespace Fernhollow::Abilities
