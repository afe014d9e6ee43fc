/*
 * Feeds a whole-number percent through the float hooks of StatAbilityBehavior to the player's
 * damage reduction.
 */
#pragma once

#include "game/abilities/passive/DamageReductionAbilityData.h"
#include "game/abilities/passive/StatAbilityBehavior.h"

namespace Fernhollow::Abilities {

// Sets the player's damage reduction from the level's damageReductionPercent.
class DamageReductionAbilityBehavior
    : public StatAbilityBehavior<DamageReductionAbilityData, DamageReductionAbilityLevel> {
protected:
    float Value(const DamageReductionAbilityLevel& level) const override
    {
        return static_cast<float>(level.damageReductionPercent);
    }
    // The inherited neutral 1.0 suits factors; this value is a percent, so clearing with 1.0 would
    // hand over one percent.
    float NeutralValue() const override { return 0.0f; }
    void Apply(Gameplay::PlayerBehavior& player, float value) const override
    {
        player.RecalculateDamageReduction(value);
    }
};

} // namespace Fernhollow::Abilities
