/*
 * Passes the level's gold factor to the player when StatAbilityBehavior sets a level; Clear sends
 * 1.0 through Apply instead.
 */
#include "game/abilities/passive/IncreasedGoldAbility.h"

namespace Fernhollow::Abilities {

float GoldAbilityBehavior::Value(const GoldAbilityLevel& level) const { return level.goldMultiplier; }

void GoldAbilityBehavior::Apply(Gameplay::PlayerBehavior& player, float value) const
{
    player.RecalculateGoldMultiplier(value);
}

} // namespace Fernhollow::Abilities
