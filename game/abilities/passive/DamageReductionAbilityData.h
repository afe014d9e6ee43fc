#pragma once

#include "game/abilities/GenericAbilityData.h"
#include "game/abilities/passive/DamageReductionAbilityLevel.h"

namespace Fernhollow::Abilities {

// The DamageReduction ability's data asset; the class fixes its type.
class DamageReductionAbilityData : public GenericAbilityData<DamageReductionAbilityLevel> {
public:
    DamageReductionAbilityData() : GenericAbilityData(AbilityType::DamageReduction, false) {}
};

} // namespace Fernhollow::Abilities
