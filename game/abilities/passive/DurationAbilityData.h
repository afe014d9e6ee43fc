#pragma once

#include "game/abilities/GenericAbilityData.h"
#include "game/abilities/passive/DurationAbilityLevel.h"

namespace Fernhollow::Abilities {

// The Duration ability's data asset; the class fixes its type.
class DurationAbilityData : public GenericAbilityData<DurationAbilityLevel> {
public:
    DurationAbilityData() : GenericAbilityData(AbilityType::Duration, false) {}
};

} // namespace Fernhollow::Abilities
