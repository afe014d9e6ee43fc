/*
 * Connects the authored magnet radius factor to the player; the base class calls Value, then Apply
 * if a player exists.
 */
#include "game/abilities/passive/MagnetAbility.h"

namespace Fernhollow::Abilities {

float MagnetAbilityBehavior::Value(const MagnetAbilityLevel& level) const { return level.radiusMultiplier; }

void MagnetAbilityBehavior::Apply(Gameplay::PlayerBehavior& player, float value) const
{
    player.RecalculateMagnetRadius(value);
}

} // namespace Fernhollow::Abilities
