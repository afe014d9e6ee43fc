#pragma once

#include "game/abilities/GenericAbilityData.h"
#include "game/abilities/area/SpikyTrapAbilityLevel.h"

namespace Fernhollow::Abilities {

// The SpikyTrap ability's data asset; the class fixes its type.
class SpikyTrapAbilityData : public GenericAbilityData<SpikyTrapAbilityLevel> {
public:
    SpikyTrapAbilityData() : GenericAbilityData(AbilityType::SpikyTrap, false) {}
};

} // namespace Fernhollow::Abilities
