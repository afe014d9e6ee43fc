#pragma once

#include "game/abilities/passive/XPAbilityData.h"
#include "game/abilities/passive/StatAbilityBehavior.h"

namespace Fernhollow::Abilities {

// Sets the player's experience multiplier from the level's xpMultiplier.
class XPAbilityBehavior : public StatAbilityBehavior<XPAbilityData, XPAbilityLevel> {
protected:
    float Value(const XPAbilityLevel& level) const override { return level.xpMultiplier; }
    void Apply(Gameplay::PlayerBehavior& player, float value) const override { player.RecalculateXPMultiplier(value); }
};

} // namespace Fernhollow::Abilities
