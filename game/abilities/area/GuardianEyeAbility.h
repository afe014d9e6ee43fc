#pragma once

#include "game/abilities/GenericAbilityData.h"

namespace Fernhollow::Abilities {

// One authored level of the GuardianEye ability; values are absolute for that level.
class GuardianEyeAbilityLevel : public AbilityLevel {
public:
    float fieldRadius = 0.5f;
    float damage = 1.0f;
    float damageCooldown = 0.5f; // seconds

    // Every authored field, by name, for the level reader.
    template <class Visitor>
    void VisitFields(Visitor&& visit)
    {
        visit("fieldRadius", fieldRadius);
        visit("damage", damage);
        visit("damageCooldown", damageCooldown);
    }
};

// The GuardianEye ability's data asset; the class fixes its type.
class GuardianEyeAbilityData : public GenericAbilityData<GuardianEyeAbilityLevel> {
public:
    GuardianEyeAbilityData() : GenericAbilityData(AbilityType::GuardianEye, false) {}
};

} // namespace Fernhollow::Abilities
