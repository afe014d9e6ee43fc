#pragma once

#include "game/abilities/GenericAbilityData.h"
#include "game/abilities/weapons/ScepterWeaponAbilityLevel.h"

namespace Fernhollow::Abilities {

// The AncientScepter ability's data asset; the class fixes its type and marks it a weapon.
class ScepterWeaponAbilityData : public GenericAbilityData<ScepterWeaponAbilityLevel> {
public:
    ScepterWeaponAbilityData() : GenericAbilityData(AbilityType::AncientScepter, true) {}
};

} // namespace Fernhollow::Abilities
