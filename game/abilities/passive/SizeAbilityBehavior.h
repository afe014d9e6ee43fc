#pragma once

#include "game/abilities/passive/SizeAbilityData.h"
#include "game/abilities/passive/StatAbilityBehavior.h"

namespace Fernhollow::Abilities {

// Sets the player's size multiplier from the level's sizeMultiplier.
class SizeAbilityBehavior : public StatAbilityBehavior<SizeAbilityData, SizeAbilityLevel> {
protected:
    float Value(const SizeAbilityLevel& level) const override { return level.sizeMultiplier; }
    void Apply(Gameplay::PlayerBehavior& player, float value) const override
    {
        player.RecalculateSizeMultiplier(value);
    }
};

} // namespace Fernhollow::Abilities
