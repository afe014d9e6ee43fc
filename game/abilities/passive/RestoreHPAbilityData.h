#pragma once

#include "game/abilities/GenericAbilityData.h"
#include "game/abilities/passive/RestoreHPAbilityLevel.h"

namespace Fernhollow::Abilities {

// The RestoreHP ability's data asset; the class fixes its type.
class RestoreHPAbilityData : public GenericAbilityData<RestoreHPAbilityLevel> {
public:
    RestoreHPAbilityData() : GenericAbilityData(AbilityType::RestoreHP, false) {}
};

} // namespace Fernhollow::Abilities
