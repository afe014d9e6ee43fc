#pragma once

#include "game/abilities/GenericAbilityData.h"
#include "game/abilities/passive/StatAbilityBehavior.h"

namespace Fernhollow::Abilities {

// One authored level of the MaxHP ability; values are absolute for that level.
class MaxHPAbilityLevel : public AbilityLevel {
public:
    float maxHPMultiplier = 1.0f; // factor on the maximum HP

    // Every authored field, by name, for the level reader.
    template <class Visitor>
    void VisitFields(Visitor&& visit)
    {
        visit("maxHPMultiplier", maxHPMultiplier);
    }
};

// The MaxHP ability's data asset; the class fixes its type.
class MaxHPAbilityData : public GenericAbilityData<MaxHPAbilityLevel> {
public:
    MaxHPAbilityData() : GenericAbilityData(AbilityType::MaxHP, false) {}
};

// Sets the player's maximum HP from the level's maxHPMultiplier.
class MaxHPAbilityBehavior : public StatAbilityBehavior<MaxHPAbilityData, MaxHPAbilityLevel> {
protected:
    float Value(const MaxHPAbilityLevel& level) const override;
    void Apply(Gameplay::PlayerBehavior& player, float value) const override;
};

} // namespace Fernhollow::Abilities
