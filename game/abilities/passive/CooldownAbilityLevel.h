#pragma once

#include "game/abilities/AbilityLevel.h"

#include <cstdint>

namespace Fernhollow::Abilities {

// One authored level of the Cooldown ability; values are absolute for that level.
class CooldownAbilityLevel : public AbilityLevel {
public:
    float cooldownMultiplier = 1.0f; // factor on every cooldown (below 1 is faster)

    // Every authored field, by name, for the level reader.
    template <class Visitor>
    void VisitFields(Visitor&& visit)
    {
        visit("cooldownMultiplier", cooldownMultiplier);
    }
};

} // namespace Fernhollow::Abilities
