#pragma once

#include "game/abilities/GenericAbilityData.h"
#include "game/abilities/passive/CooldownAbilityLevel.h"

namespace Fernhollow::Abilities {

// The Cooldown ability's data asset; the class fixes its type.
class CooldownAbilityData : public GenericAbilityData<CooldownAbilityLevel> {
public:
    CooldownAbilityData() : GenericAbilityData(AbilityType::Cooldown, false) {}
};

} // namespace Fernhollow::Abilities
