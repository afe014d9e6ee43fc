#pragma once

#include "game/abilities/GenericAbilityData.h"
#include "game/abilities/weapons/WoodenWandWeaponAbilityLevel.h"

namespace Fernhollow::Abilities {

// The WoodenWand ability's data asset; the class fixes its type and marks it a weapon.
class WoodenWandWeaponAbilityData : public GenericAbilityData<WoodenWandWeaponAbilityLevel> {
public:
    WoodenWandWeaponAbilityData() : GenericAbilityData(AbilityType::WoodenWand, true) {}
};

} // namespace Fernhollow::Abilities
