/*
 * Passes a level's duration multiplier to the player: Value picks the number and Apply hands it
 * over for recalculation.
 */
#include "game/abilities/passive/DurationAbility.h"

namespace Fernhollow::Abilities {

float DurationAbilityBehavior::Value(const DurationAbilityLevel& level) const { return level.durationMultiplier; }

void DurationAbilityBehavior::Apply(Gameplay::PlayerBehavior& player, float value) const
{
    player.RecalculateDurationMultiplier(value);
}

} // namespace Fernhollow::Abilities
