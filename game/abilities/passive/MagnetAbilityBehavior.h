#pragma once

#include "game/abilities/passive/MagnetAbilityData.h"
#include "game/abilities/passive/StatAbilityBehavior.h"

namespace Fernhollow::Abilities {

// Sets the player's magnet radius from the level's radiusMultiplier.
class MagnetAbilityBehavior : public StatAbilityBehavior<MagnetAbilityData, MagnetAbilityLevel> {
protected:
    float Value(const MagnetAbilityLevel& level) const override { return level.radiusMultiplier; }
    void Apply(Gameplay::PlayerBehavior& player, float value) const override { player.RecalculateMagnetRadius(value); }
};

} // namespace Fernhollow::Abilities
