/*
 * Connects the level's duration factor to the player through StatAbilityBehavior, which calls
 * Value and then Apply when a level is set, and Apply with the inherited neutral 1.0 on Clear.
 */
#pragma once

#include "game/abilities/passive/DurationAbilityData.h"
#include "game/abilities/passive/StatAbilityBehavior.h"

namespace Fernhollow::Abilities {

// Sets the player's duration multiplier from the level's durationMultiplier.
class DurationAbilityBehavior : public StatAbilityBehavior<DurationAbilityData, DurationAbilityLevel> {
protected:
    float Value(const DurationAbilityLevel& level) const override { return level.durationMultiplier; }
    void Apply(Gameplay::PlayerBehavior& player, float value) const override
    {
        player.RecalculateDurationMultiplier(value);
    }
};

} // namespace Fernhollow::Abilities
