#pragma once

#include "game/abilities/GenericAbilityData.h"
#include "game/abilities/area/ThunderRingAbilityLevel.h"

namespace Fernhollow::Abilities {

// The ThunderRing ability's data asset; the class fixes its type.
class ThunderRingAbilityData : public GenericAbilityData<ThunderRingAbilityLevel> {
public:
    ThunderRingAbilityData() : GenericAbilityData(AbilityType::ThunderRing, false) {}
};

} // namespace Fernhollow::Abilities
