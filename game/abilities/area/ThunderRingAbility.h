#pragma once

#include "game/abilities/GenericAbilityData.h"

#include <cstdint>

namespace Fernhollow::Abilities {

// One authored level of the ThunderRing ability; values are absolute for that level.
class ThunderRingAbilityLevel : public AbilityLevel {
public:
    float damage = 1.0f;
    float ballDamage = 1.0f;
    std::int32_t lightningsCount = 1;
    std::int32_t ballLightningCount = 1;
    float abilityCooldown = 2.0f;
    float durationBetweenHits = 0.1f;

    // Every authored field, by name, for the level reader.
    template <class Visitor>
    void VisitFields(Visitor&& visit)
    {
        visit("damage", damage);
        visit("ballDamage", ballDamage);
        visit("lightningsCount", lightningsCount);
        visit("ballLightningCount", ballLightningCount);
        visit("abilityCooldown", abilityCooldown);
        visit("durationBetweenHits", durationBetweenHits);
    }
};

// The ThunderRing ability's data asset; the class fixes its type.
class ThunderRingAbilityData : public GenericAbilityData<ThunderRingAbilityLevel> {
public:
    ThunderRingAbilityData() : GenericAbilityData(AbilityType::ThunderRing, false) {}
};

} // namespace Fernhollow::Abilities
