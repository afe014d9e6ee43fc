#pragma once

#include "game/abilities/passive/MaxHPAbilityData.h"
#include "game/abilities/passive/StatAbilityBehavior.h"

namespace Fernhollow::Abilities {

// Sets the player's maximum HP from the level's maxHPMultiplier.
class MaxHPAbilityBehavior : public StatAbilityBehavior<MaxHPAbilityData, MaxHPAbilityLevel> {
protected:
    float Value(const MaxHPAbilityLevel& level) const override { return level.maxHPMultiplier; }
    void Apply(Gameplay::PlayerBehavior& player, float value) const override { player.RecalculateMaxHP(value); }
};

} // namespace Fernhollow::Abilities
