/*
 * Passes a level's cooldown multiplier to the player: Value picks the number and Apply hands it
 * over for recalculation.
 */
#include "game/abilities/passive/CooldownAbility.h"

namespace Fernhollow::Abilities {

float CooldownAbilityBehavior::Value(const CooldownAbilityLevel& level) const { return level.cooldownMultiplier; }

void CooldownAbilityBehavior::Apply(Gameplay::PlayerBehavior& player, float value) const
{
    player.RecalculateCooldownMultiplier(value);
}

} // namespace Fernhollow::Abilities
