#pragma once

#include "game/abilities/passive/GoldAbilityData.h"
#include "game/abilities/passive/StatAbilityBehavior.h"

namespace Fernhollow::Abilities {

// Sets the player's gold multiplier from the level's goldMultiplier.
class GoldAbilityBehavior : public StatAbilityBehavior<GoldAbilityData, GoldAbilityLevel> {
protected:
    float Value(const GoldAbilityLevel& level) const override { return level.goldMultiplier; }
    void Apply(Gameplay::PlayerBehavior& player, float value) const override
    {
        player.RecalculateGoldMultiplier(value);
    }
};

} // namespace Fernhollow::Abilities
