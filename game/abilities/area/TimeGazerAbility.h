#pragma once

#include "game/abilities/GenericAbilityData.h"

namespace Fernhollow::Abilities {

// One authored level of the TimeGazer ability; values are absolute for that level.
class TimeGazerAbilityLevel : public AbilityLevel {
public:
    float fieldRadius = 0.5f;
    float slowDownMultiplier = 0.5f;
    float damage = 1.0f;
    float damageCooldown = 0.5f; // seconds

    // Every authored field, by name, for the level reader.
    template <class Visitor>
    void VisitFields(Visitor&& visit)
    {
        visit("fieldRadius", fieldRadius);
        visit("slowDownMultiplier", slowDownMultiplier);
        visit("damage", damage);
        visit("damageCooldown", damageCooldown);
    }
};

// The TimeGazer ability's data asset; the class fixes its type.
class TimeGazerAbilityData : public GenericAbilityData<TimeGazerAbilityLevel> {
public:
    TimeGazerAbilityData() : GenericAbilityData(AbilityType::TimeGazer, false) {}
};

} // namespace Fernhollow::Abilities
