#pragma once

#include "game/abilities/GenericAbilityData.h"
#include "game/abilities/passive/DamageAbilityLevel.h"

namespace Fernhollow::Abilities {

// The Damage ability's data asset; the class fixes its type.
class DamageAbilityData : public GenericAbilityData<DamageAbilityLevel> {
public:
    DamageAbilityData() : GenericAbilityData(AbilityType::Damage, false) {}
};

} // namespace Fernhollow::Abilities
