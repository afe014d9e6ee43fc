#pragma once

#include "game/abilities/GenericAbilityData.h"
#include "game/abilities/passive/StatAbilityBehavior.h"

#include <cstdint>

namespace Fernhollow::Abilities {

// One authored level of the DamageReduction ability; values are absolute for that level.
class DamageReductionAbilityLevel : public AbilityLevel {
public:
    std::int32_t damageReductionPercent = 10; // percent taken off every hit

    // Every authored field, by name, for the level reader.
    template <class Visitor>
    void VisitFields(Visitor&& visit)
    {
        visit("damageReductionPercent", damageReductionPercent);
    }
};

// The DamageReduction ability's data asset; the class fixes its type.
class DamageReductionAbilityData : public GenericAbilityData<DamageReductionAbilityLevel> {
public:
    DamageReductionAbilityData() : GenericAbilityData(AbilityType::DamageReduction, false) {}
};

// Sets the player's damage reduction from the level's damageReductionPercent.
class DamageReductionAbilityBehavior
    : public StatAbilityBehavior<DamageReductionAbilityData, DamageReductionAbilityLevel> {
protected:
    float Value(const DamageReductionAbilityLevel& level) const override;
    float NeutralValue() const override;
    void Apply(Gameplay::PlayerBehavior& player, float value) const override;
};

} // namespace Fernhollow::Abilities
