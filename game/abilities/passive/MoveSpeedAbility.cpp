/*
 * Hands the level's move speed factor to the player; on Clear the base skips Value and applies the
 * neutral 1.0.
 */
#include "game/abilities/passive/MoveSpeedAbility.h"

namespace Fernhollow::Abilities {

float SportShoesAbilityBehavior::Value(const MoveSpeedAbilityLevel& level) const { return level.speedMultiplier; }

void SportShoesAbilityBehavior::Apply(Gameplay::PlayerBehavior& player, float value) const
{
    player.RecalculateMoveSpeed(value);
}

} // namespace Fernhollow::Abilities
