#pragma once

#include "game/abilities/GenericAbilityData.h"
#include "game/abilities/passive/StatAbilityBehavior.h"

namespace Fernhollow::Abilities {

// One authored level of the Damage ability; values are absolute for that level.
class DamageAbilityLevel : public AbilityLevel {
public:
    float damageMultiplier = 1.0f; // factor on the damage

    // Every authored field, by name, for the level reader.
    template <class Visitor>
    void VisitFields(Visitor&& visit)
    {
        visit("damageMultiplier", damageMultiplier);
    }
};

// The Damage ability's data asset; the class fixes its type.
class DamageAbilityData : public GenericAbilityData<DamageAbilityLevel> {
public:
    DamageAbilityData() : GenericAbilityData(AbilityType::Damage, false) {}
};

// Sets the player's damage from the level's damageMultiplier.
class DamageAbilityBehavior : public StatAbilityBehavior<DamageAbilityData, DamageAbilityLevel> {
protected:
    float Value(const DamageAbilityLevel& level) const override;
    void Apply(Gameplay::PlayerBehavior& player, float value) const override;
};

} // namespace Fernhollow::Abilities
