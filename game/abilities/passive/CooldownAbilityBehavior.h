/*
 * Defines the cooldown passive entirely inline: one override reads the multiplier from a level and
 * the other hands a value to the player, which does the recalculation. Neither stores anything
 * here.
 */
#pragma once

#include "game/abilities/passive/CooldownAbilityData.h"
#include "game/abilities/passive/StatAbilityBehavior.h"

namespace Fernhollow::Abilities {

// Sets the player's cooldown multiplier from the level's cooldownMultiplier.
class CooldownAbilityBehavior : public StatAbilityBehavior<CooldownAbilityData, CooldownAbilityLevel> {
protected:
    float Value(const CooldownAbilityLevel& level) const override { return level.cooldownMultiplier; }
    void Apply(Gameplay::PlayerBehavior& player, float value) const override
    {
        player.RecalculateCooldownMultiplier(value);
    }
};

} // namespace Fernhollow::Abilities
