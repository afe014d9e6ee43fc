#pragma once

#include "game/abilities/AbilityBehavior.h"
#include "game/abilities/GenericAbilityData.h"

#include <cstdint>

namespace Fernhollow::Abilities {

// One authored level of the GoldEndgame ability; values are absolute for that level.
class GoldEndgameAbilityLevel : public AbilityLevel {
public:
    std::int32_t goldAmount = 40; // gold per pick, before the gold multiplier

    // Every authored field, by name, for the level reader.
    template <class Visitor>
    void VisitFields(Visitor&& visit)
    {
        visit("goldAmount", goldAmount);
    }
};

// The GoldEndgame ability's data asset; the class fixes its type.
class GoldEndgameAbilityData : public GenericAbilityData<GoldEndgameAbilityLevel> {
public:
    GoldEndgameAbilityData() : GenericAbilityData(AbilityType::GoldEndgame, false) {}
};

// Endgame reward: gold into the run's purse at acquisition and at every
// further pick, times the player's gold multiplier.
class GoldEndgameAbilityBehavior : public AbilityBehavior<GoldEndgameAbilityData, GoldEndgameAbilityLevel> {
public:
    void SetAbilityLevel(int levelId) override;

    // amount × multiplier, rounded to the nearest whole number, halves to the even one.
    static std::int32_t GoldFor(std::int32_t amount, float multiplier);
};

} // namespace Fernhollow::Abilities
