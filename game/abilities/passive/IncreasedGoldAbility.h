#pragma once

#include "game/abilities/GenericAbilityData.h"
#include "game/abilities/passive/StatAbilityBehavior.h"

namespace Fernhollow::Abilities {

// One authored level of the IncreasedGold ability; values are absolute for that level.
class GoldAbilityLevel : public AbilityLevel {
public:
    float goldMultiplier = 1.0f; // factor on picked-up gold

    // Every authored field, by name, for the level reader.
    template <class Visitor>
    void VisitFields(Visitor&& visit)
    {
        visit("goldMultiplier", goldMultiplier);
    }
};

// The IncreasedGold ability's data asset; the class fixes its type.
class GoldAbilityData : public GenericAbilityData<GoldAbilityLevel> {
public:
    GoldAbilityData() : GenericAbilityData(AbilityType::IncreasedGold, false) {}
};

// Sets the player's gold multiplier from the level's goldMultiplier.
class GoldAbilityBehavior : public StatAbilityBehavior<GoldAbilityData, GoldAbilityLevel> {
protected:
    float Value(const GoldAbilityLevel& level) const override;
    void Apply(Gameplay::PlayerBehavior& player, float value) const override;
};

} // namespace Fernhollow::Abilities
