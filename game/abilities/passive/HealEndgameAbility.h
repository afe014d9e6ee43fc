#pragma once

#include "game/abilities/AbilityBehavior.h"
#include "game/abilities/GenericAbilityData.h"

#include <cstdint>

namespace Fernhollow::Abilities {

// One authored level of the HealEndgame ability; values are absolute for that level.
class HealEndgameAbilityLevel : public AbilityLevel {
public:
    std::int32_t healPersentage = 40; // percent of the maximum HP healed per pick

    // Every authored field, by name, for the level reader.
    template <class Visitor>
    void VisitFields(Visitor&& visit)
    {
        visit("healPersentage", healPersentage);
    }
};

// The HealEndgame ability's data asset; the class fixes its type.
class HealEndgameAbilityData : public GenericAbilityData<HealEndgameAbilityLevel> {
public:
    HealEndgameAbilityData() : GenericAbilityData(AbilityType::HealEndgame, false) {}
};

// Endgame reward: heals a percent of the maximum HP at acquisition and at
// every further pick (a pick of the held reward repeats its level).
class HealEndgameAbilityBehavior : public AbilityBehavior<HealEndgameAbilityData, HealEndgameAbilityLevel> {
public:
    void SetAbilityLevel(int levelId) override;
};

} // namespace Fernhollow::Abilities
