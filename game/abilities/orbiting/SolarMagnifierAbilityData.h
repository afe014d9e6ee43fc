#pragma once

#include "game/abilities/GenericAbilityData.h"
#include "game/abilities/orbiting/SolarMagnifierAbilityLevel.h"

namespace Fernhollow::Abilities {

// The SolarMagnifier ability's data asset; the class fixes its type.
class SolarMagnifierAbilityData : public GenericAbilityData<SolarMagnifierAbilityLevel> {
public:
    SolarMagnifierAbilityData() : GenericAbilityData(AbilityType::SolarMagnifier, false) {}
};

} // namespace Fernhollow::Abilities
