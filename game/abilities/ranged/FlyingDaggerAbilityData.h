#pragma once

#include "game/abilities/GenericAbilityData.h"
#include "game/abilities/ranged/FlyingDaggerAbilityLevel.h"

namespace Fernhollow::Abilities {

// The FlyingDagger ability's data asset; the class fixes its type.
class FlyingDaggerAbilityData : public GenericAbilityData<FlyingDaggerAbilityLevel> {
public:
    FlyingDaggerAbilityData() : GenericAbilityData(AbilityType::FlyingDagger, false) {}
};

} // namespace Fernhollow::Abilities
