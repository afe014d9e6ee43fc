/*
 * Passes a level's damage multiplier to the player: Value picks it and Apply triggers the damage
 * recalculation.
 */
#include "game/abilities/passive/DamageAbility.h"

namespace Fernhollow::Abilities {

float DamageAbilityBehavior::Value(const DamageAbilityLevel& level) const { return level.damageMultiplier; }

void DamageAbilityBehavior::Apply(Gameplay::PlayerBehavior& player, float value) const
{
    player.RecalculateDamage(value);
}

} // namespace Fernhollow::Abilities
