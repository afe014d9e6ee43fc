#pragma once

#include "game/abilities/GenericAbilityData.h"
#include "game/abilities/orbiting/VoidStartAbilityLevel.h"

namespace Fernhollow::Abilities {

// The VoidStar ability's data asset; the class fixes its type.
class VoidStarAbilityData : public GenericAbilityData<VoidStartAbilityLevel> {
public:
    VoidStarAbilityData() : GenericAbilityData(AbilityType::VoidStar, false) {}
};

} // namespace Fernhollow::Abilities
