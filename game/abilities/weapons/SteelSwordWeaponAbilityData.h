#pragma once

#include "game/abilities/GenericAbilityData.h"
#include "game/abilities/weapons/SteelSwordWeaponAbilityLevel.h"

namespace Fernhollow::Abilities {

// The SteelSword ability's data asset; the class fixes its type and marks it a weapon.
class SteelSwordWeaponAbilityData : public GenericAbilityData<SteelSwordWeaponAbilityLevel> {
public:
    SteelSwordWeaponAbilityData() : GenericAbilityData(AbilityType::SteelSword, true) {}
};

} // namespace Fernhollow::Abilities
