#pragma once

#include "game/abilities/GenericAbilityData.h"
#include "game/abilities/ranged/TwinDaggerAbilityLevel.h"

namespace Fernhollow::Abilities {

// The TwinDagger ability's data asset; the class fixes its type.
class TwinDaggerAbilityData : public GenericAbilityData<TwinDaggerAbilityLevel> {
public:
    TwinDaggerAbilityData() : GenericAbilityData(AbilityType::TwinDagger, false) {}
};

} // namespace Fernhollow::Abilities
