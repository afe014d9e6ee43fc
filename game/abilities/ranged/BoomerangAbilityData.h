#pragma once

#include "game/abilities/GenericAbilityData.h"
#include "game/abilities/ranged/BoomerangAbilityLevel.h"

namespace Fernhollow::Abilities {

// The Boomerang ability's data asset; the class fixes its type.
class BoomerangAbilityData : public GenericAbilityData<BoomerangAbilityLevel> {
public:
    BoomerangAbilityData() : GenericAbilityData(AbilityType::Boomerang, false) {}
};

} // namespace Fernhollow::Abilities
