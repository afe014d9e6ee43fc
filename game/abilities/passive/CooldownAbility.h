#pragma once

#include "game/abilities/GenericAbilityData.h"
#include "game/abilities/passive/StatAbilityBehavior.h"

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

// The Cooldown ability's data asset; the class fixes its type.
class CooldownAbilityData : public GenericAbilityData<CooldownAbilityLevel> {
public:
    CooldownAbilityData() : GenericAbilityData(AbilityType::Cooldown, false) {}
};

// Sets the player's cooldown multiplier from the level's cooldownMultiplier.
class CooldownAbilityBehavior : public StatAbilityBehavior<CooldownAbilityData, CooldownAbilityLevel> {
protected:
    float Value(const CooldownAbilityLevel& level) const override;
    void Apply(Gameplay::PlayerBehavior& player, float value) const override;
};

} // namespace Fernhollow::Abilities
