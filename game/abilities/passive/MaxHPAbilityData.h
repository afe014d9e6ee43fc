#pragma once

#include "game/abilities/GenericAbilityData.h"
#include "game/abilities/passive/MaxHPAbilityLevel.h"

namespace Fernhollow::Abilities {

// The MaxHP ability's data asset; the class fixes its type.
class MaxHPAbilityData : public GenericAbilityData<MaxHPAbilityLevel> {
public:
    MaxHPAbilityData() : GenericAbilityData(AbilityType::MaxHP, false) {}
};

} // namespace Fernhollow::Abilities
