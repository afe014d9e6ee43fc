#pragma once

#include "game/abilities/GenericAbilityData.h"
#include "game/abilities/passive/XPAbilityLevel.h"

namespace Fernhollow::Abilities {

// The XP ability's data asset; the class fixes its type.
class XPAbilityData : public GenericAbilityData<XPAbilityLevel> {
public:
    XPAbilityData() : GenericAbilityData(AbilityType::XP, false) {}
};

} // namespace Fernhollow::Abilities
