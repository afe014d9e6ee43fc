/*
 * Supplies the two hooks StatAbilityBehavior needs for damage: a level holding 1.2 reaches
 * RecalculateDamage as 1.2, and clearing sends the inherited neutral 1.0.
 */
#pragma once

#include "game/abilities/passive/DamageAbilityData.h"
#include "game/abilities/passive/StatAbilityBehavior.h"

namespace Fernhollow::Abilities {

// Sets the player's damage from the level's damageMultiplier.
class DamageAbilityBehavior : public StatAbilityBehavior<DamageAbilityData, DamageAbilityLevel> {
protected:
    float Value(const DamageAbilityLevel& level) const override { return level.damageMultiplier; }
    void Apply(Gameplay::PlayerBehavior& player, float value) const override { player.RecalculateDamage(value); }
};

} // namespace Fernhollow::Abilities
