#pragma once

#include "game/abilities/GenericAbilityData.h"
#include "game/abilities/area/GuardianEyeAbilityLevel.h"

namespace Fernhollow::Abilities {

// The GuardianEye ability's data asset; the class fixes its type.
class GuardianEyeAbilityData : public GenericAbilityData<GuardianEyeAbilityLevel> {
public:
    GuardianEyeAbilityData() : GenericAbilityData(AbilityType::GuardianEye, false) {}
};

} // namespace Fernhollow::Abilities
