/*
 * Gives StatAbilityBehavior the level's experience factor and the player call that takes it;
 * clearing applies 1.0 instead.
 */
#include "game/abilities/passive/XPAbility.h"

namespace Fernhollow::Abilities {

float XPAbilityBehavior::Value(const XPAbilityLevel& level) const { return level.xpMultiplier; }

void XPAbilityBehavior::Apply(Gameplay::PlayerBehavior& player, float value) const
{
    player.RecalculateXPMultiplier(value);
}

} // namespace Fernhollow::Abilities
