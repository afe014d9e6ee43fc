#pragma once

#include "game/abilities/GenericAbilityData.h"
#include "game/abilities/weapons/SacredBladeAbilityLevel.h"

namespace Fernhollow::Abilities {

// The SacredBlade ability's data asset; the class fixes its type and marks it a weapon.
class SacredBladeAbilityData : public GenericAbilityData<SacredBladeAbilityLevel> {
public:
    SacredBladeAbilityData() : GenericAbilityData(AbilityType::SacredBlade, true) {}
};

} // namespace Fernhollow::Abilities
