#pragma once

#include "game/abilities/AbilityBehavior.h"
#include "game/abilities/passive/HealEndgameAbilityData.h"

namespace Fernhollow::Abilities {

// Endgame reward: heals a percent of the maximum HP at acquisition and at
// every further pick (a pick of the held reward repeats its level).
class HealEndgameAbilityBehavior : public AbilityBehavior<HealEndgameAbilityData, HealEndgameAbilityLevel> {
public:
    void SetAbilityLevel(int levelId) override;
};

} // namespace Fernhollow::Abilities
