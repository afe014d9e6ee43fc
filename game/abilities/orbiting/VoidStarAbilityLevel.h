#pragma once

#include "game/abilities/AbilityLevel.h"

#include <cstdint>

namespace Fernhollow::Abilities {

// One authored level of the VoidStar ability; values are absolute for that level.
class VoidStarAbilityLevel : public AbilityLevel {
public:
    float damage = 1.0f;
    std::int32_t projectilesCount = 2;
    float radius = 2.5f;
    float angularSpeed = -200.0f; // degrees per second

    // Every authored field, by name, for the level reader.
    template <class Visitor>
    void VisitFields(Visitor&& visit)
    {
        visit("damage", damage);
        visit("projectilesCount", projectilesCount);
        visit("radius", radius);
        visit("angularSpeed", angularSpeed);
    }
};

} // namespace Fernhollow::Abilities
