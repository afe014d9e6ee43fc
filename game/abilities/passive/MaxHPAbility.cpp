/*
 * Supplies the maximum HP factor that StatAbilityBehavior pushes to the player at each level
 * change, replacing the previous level's.
 */
#include "game/abilities/passive/MaxHPAbility.h"

namespace Fernhollow::Abilities {

float MaxHPAbilityBehavior::Value(const MaxHPAbilityLevel& level) const { return level.maxHPMultiplier; }

void MaxHPAbilityBehavior::Apply(Gameplay::PlayerBehavior& player, float value) const
{
    player.RecalculateMaxHP(value);
}

} // namespace Fernhollow::Abilities
