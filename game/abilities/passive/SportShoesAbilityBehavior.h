#pragma once

#include "game/abilities/passive/MoveSpeedAbilityData.h"
#include "game/abilities/passive/StatAbilityBehavior.h"

namespace Fernhollow::Abilities {

// Sets the player's move speed from the level's speedMultiplier.
class SportShoesAbilityBehavior : public StatAbilityBehavior<MoveSpeedAbilityData, MoveSpeedAbilityLevel> {
protected:
    float Value(const MoveSpeedAbilityLevel& level) const override { return level.speedMultiplier; }
    void Apply(Gameplay::PlayerBehavior& player, float value) const override { player.RecalculateMoveSpeed(value); }
};

} // namespace Fernhollow::Abilities
