#pragma once

#include "game/abilities/GenericAbilityData.h"

#include <cstdint>

namespace Fernhollow::Abilities {

// One authored level of the LightningAmulet ability; values are absolute for that level.
class LightningAmuletAbilityLevel : public AbilityLevel {
public:
    float damage = 1.0f;
    float additionalDamage = 0.0f;
    float additionalDamageRadius = 0.0f;
    std::int32_t lightningsCount = 1;
    float abilityCooldown = 2.0f;
    float durationBetweenHits = 0.1f;

    // Every authored field, by name, for the level reader.
    template <class Visitor>
    void VisitFields(Visitor&& visit)
    {
        visit("damage", damage);
        visit("additionalDamage", additionalDamage);
        visit("additionalDamageRadius", additionalDamageRadius);
        visit("lightningsCount", lightningsCount);
        visit("abilityCooldown", abilityCooldown);
        visit("durationBetweenHits", durationBetweenHits);
    }
};

// The LightningAmulet ability's data asset; the class fixes its type.
class LightningAmuletAbilityData : public GenericAbilityData<LightningAmuletAbilityLevel> {
public:
    LightningAmuletAbilityData() : GenericAbilityData(AbilityType::LightningAmulet, false) {}
};

} // namespace Fernhollow::Abilities
