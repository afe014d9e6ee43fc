#pragma once

#include "game/abilities/GenericAbilityData.h"
#include "game/abilities/passive/GoldAbilityLevel.h"

namespace Fernhollow::Abilities {

// The IncreasedGold ability's data asset; the class fixes its type.
class GoldAbilityData : public GenericAbilityData<GoldAbilityLevel> {
public:
    GoldAbilityData() : GenericAbilityData(AbilityType::IncreasedGold, false) {}
};

} // namespace Fernhollow::Abilities
