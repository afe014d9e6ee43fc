#pragma once

#include "game/abilities/AbilityLevel.h"

#include <cstdint>

namespace Fernhollow::Abilities {

// One authored level of the MaceBall ability; values are absolute for that level.
class MaceBallAbilityLevel : public AbilityLevel {
public:
    float speed = 3.0f; // units per second
    float angularSpeed = 180.0f; // degrees per second
    float damage = 1.0f;
    float size = 1.0f;

    // Every authored field, by name, for the level reader.
    template <class Visitor>
    void VisitFields(Visitor&& visit)
    {
        visit("speed", speed);
        visit("angularSpeed", angularSpeed);
        visit("damage", damage);
        visit("size", size);
    }
};

} // namespace Fernhollow::Abilities
