/*
 * Passes the level's size factor to the player through StatAbilityBehavior, which calls Apply only
 * while a player exists.
 */
#include "game/abilities/passive/SizeAbility.h"

namespace Fernhollow::Abilities {

float SizeAbilityBehavior::Value(const SizeAbilityLevel& level) const { return level.sizeMultiplier; }

void SizeAbilityBehavior::Apply(Gameplay::PlayerBehavior& player, float value) const
{
    player.RecalculateSizeMultiplier(value);
}

} // namespace Fernhollow::Abilities
