#pragma once

#include "game/abilities/GenericAbilityData.h"
#include "game/abilities/passive/SizeAbilityLevel.h"

namespace Fernhollow::Abilities {

// The Size ability's data asset; the class fixes its type.
class SizeAbilityData : public GenericAbilityData<SizeAbilityLevel> {
public:
    SizeAbilityData() : GenericAbilityData(AbilityType::Size, false) {}
};

} // namespace Fernhollow::Abilities
