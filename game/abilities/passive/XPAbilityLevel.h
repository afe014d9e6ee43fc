#pragma once

#include "game/abilities/AbilityLevel.h"

#include <cstdint>

namespace Fernhollow::Abilities {

// One authored level of the XP ability; values are absolute for that level.
class XPAbilityLevel : public AbilityLevel {
public:
    float xpMultiplier = 1.0f; // factor on gained experience

    // Every authored field, by name, for the level reader.
    template <class Visitor>
    void VisitFields(Visitor&& visit)
    {
        visit("xpMultiplier", xpMultiplier);
    }
};

} // namespace Fernhollow::Abilities
