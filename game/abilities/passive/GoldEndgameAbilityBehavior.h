#pragma once

#include "game/abilities/AbilityBehavior.h"
#include "game/abilities/passive/GoldEndgameAbilityData.h"

#include <cstdint>

namespace Fernhollow::Abilities {

// Endgame reward: gold into the run's purse at acquisition and at every
// further pick, times the player's gold multiplier.
class GoldEndgameAbilityBehavior : public AbilityBehavior<GoldEndgameAbilityData, GoldEndgameAbilityLevel> {
public:
    void SetAbilityLevel(int levelId) override;

    // amount × multiplier, rounded to the nearest whole number, halves to the even one.
    static std::int32_t GoldFor(std::int32_t amount, float multiplier);
};

} // namespace Fernhollow::Abilities
