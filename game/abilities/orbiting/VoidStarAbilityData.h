#pragma once

#include "game/abilities/GenericAbilityData.h"
#include "game/abilities/orbiting/VoidStarAbilityLevel.h"

namespace Fernhollow::Abilities {

// The VoidStar ability's data asset; the class fixes its type.
class VoidStarAbilityData : public GenericAbilityData<VoidStarAbilityLevel> {
public:
    VoidStarAbilityData() : GenericAbilityData(AbilityType::VoidStar, false) {}
};

} // namespace Fernhollow::Abilities
