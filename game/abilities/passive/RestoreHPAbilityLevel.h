#pragma once

#include "game/abilities/AbilityLevel.h"

#include <cstdint>

namespace Fernhollow::Abilities {

// One authored level of the RestoreHP ability; values are absolute for that level.
class RestoreHPAbilityLevel : public AbilityLevel {
public:
    std::int32_t restoredHPPercent = 1; // percent of the maximum HP per heal
    float cooldown = 10.0f; // seconds between heals

    std::int32_t RestoredHPPercent() const { return restoredHPPercent; }

    // Every authored field, by name, for the level reader.
    template <class Visitor>
    void VisitFields(Visitor&& visit)
    {
        visit("restoredHPPercent", restoredHPPercent);
        visit("cooldown", cooldown);
    }
};

} // namespace Fernhollow::Abilities
