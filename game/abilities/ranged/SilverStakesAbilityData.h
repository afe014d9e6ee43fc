#pragma once

#include "game/abilities/GenericAbilityData.h"
#include "game/abilities/ranged/SilverStakesAbilityLevel.h"

namespace Fernhollow::Abilities {

// The SilverStakes ability's data asset; the class fixes its type.
class SilverStakesAbilityData : public GenericAbilityData<SilverStakesAbilityLevel> {
public:
    SilverStakesAbilityData() : GenericAbilityData(AbilityType::SilverStakes, false) {}
};

} // namespace Fernhollow::Abilities
