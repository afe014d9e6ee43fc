/*
 * Passes a level's damage reduction to the player as a percentage, not as a factor.
 */
#include "game/abilities/passive/DamageReductionAbility.h"

namespace Fernhollow::Abilities {

float DamageReductionAbilityBehavior::Value(const DamageReductionAbilityLevel& level) const
{
    return static_cast<float>(level.damageReductionPercent);
}

// Zero percent takes nothing off a hit; a neutral value of 1 would mean one percent.
float DamageReductionAbilityBehavior::NeutralValue() const { return 0.0f; }

void DamageReductionAbilityBehavior::Apply(Gameplay::PlayerBehavior& player, float value) const
{
    player.RecalculateDamageReduction(value);
}

} // namespace Fernhollow::Abilities
