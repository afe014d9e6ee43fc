#pragma once

#include "game/abilities/GenericAbilityData.h"
#include "game/abilities/orbiting/ShootingStarAbilityLevel.h"

namespace Fernhollow::Abilities {

// The ShootingStar ability's data asset; the class fixes its type.
class ShootingStarAbilityData : public GenericAbilityData<ShootingStarAbilityLevel> {
public:
    ShootingStarAbilityData() : GenericAbilityData(AbilityType::ShootingStar, false) {}
};

} // namespace Fernhollow::Abilities
