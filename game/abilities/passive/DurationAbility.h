#pragma once

#include "game/abilities/GenericAbilityData.h"
#include "game/abilities/passive/StatAbilityBehavior.h"

namespace Fernhollow::Abilities {

// One authored level of the Duration ability; values are absolute for that level.
class DurationAbilityLevel : public AbilityLevel {
public:
    float durationMultiplier = 1.0f; // factor on ability durations

    // Every authored field, by name, for the level reader.
    template <class Visitor>
    void VisitFields(Visitor&& visit)
    {
        visit("durationMultiplier", durationMultiplier);
    }
};

// The Duration ability's data asset; the class fixes its type.
class DurationAbilityData : public GenericAbilityData<DurationAbilityLevel> {
public:
    DurationAbilityData() : GenericAbilityData(AbilityType::Duration, false) {}
};

// Sets the player's duration multiplier from the level's durationMultiplier.
class DurationAbilityBehavior : public StatAbilityBehavior<DurationAbilityData, DurationAbilityLevel> {
protected:
    float Value(const DurationAbilityLevel& level) const override;
    void Apply(Gameplay::PlayerBehavior& player, float value) const override;
};

} // namespace Fernhollow::Abilities
