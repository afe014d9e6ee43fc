#pragma once

#include "game/abilities/AbilityLevel.h"

#include <cstdint>

namespace Fernhollow::Abilities {

// One authored level of the Duration ability; values are absolute for that level.
class DurationAbilityLevel : public AbilityLevel {
public:
    float durationMultiplier = 1.0f; // factor on ability durations

    // Every authored field, by name, for the level reader.
    template <class Visitor>
    void VisitFields(Visitor&& visit)
    {
        visit("durationMultiplier", durationMultiplier);
    }
};

} // namespace Fernhollow::Abilities
