#pragma once

#include "game/abilities/GenericAbilityData.h"
#include "game/abilities/passive/StatAbilityBehavior.h"

namespace Fernhollow::Abilities {

// One authored level of the Size ability; values are absolute for that level.
class SizeAbilityLevel : public AbilityLevel {
public:
    float sizeMultiplier = 1.0f; // factor on ability sizes

    // Every authored field, by name, for the level reader.
    template <class Visitor>
    void VisitFields(Visitor&& visit)
    {
        visit("sizeMultiplier", sizeMultiplier);
    }
};

// The Size ability's data asset; the class fixes its type.
class SizeAbilityData : public GenericAbilityData<SizeAbilityLevel> {
public:
    SizeAbilityData() : GenericAbilityData(AbilityType::Size, false) {}
};

// Sets the player's size multiplier from the level's sizeMultiplier.
class SizeAbilityBehavior : public StatAbilityBehavior<SizeAbilityData, SizeAbilityLevel> {
protected:
    float Value(const SizeAbilityLevel& level) const override;
    void Apply(Gameplay::PlayerBehavior& player, float value) const override;
};

} // namespace Fernhollow::Abilities
