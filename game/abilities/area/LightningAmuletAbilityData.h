#pragma once

#include "game/abilities/GenericAbilityData.h"
#include "game/abilities/area/LightningAmuletAbilityLevel.h"

namespace Fernhollow::Abilities {

// The LightningAmulet ability's data asset; the class fixes its type.
class LightningAmuletAbilityData : public GenericAbilityData<LightningAmuletAbilityLevel> {
public:
    LightningAmuletAbilityData() : GenericAbilityData(AbilityType::LightningAmulet, false) {}
};

} // namespace Fernhollow::Abilities
