#pragma once

#include "game/abilities/GenericAbilityData.h"
#include "game/abilities/orbiting/RollingStoneAbilityLevel.h"

namespace Fernhollow::Abilities {

// The RollingStone ability's data asset; the class fixes its type.
class RollingStoneAbilityData : public GenericAbilityData<RollingStoneAbilityLevel> {
public:
    RollingStoneAbilityData() : GenericAbilityData(AbilityType::RollingStone, false) {}
};

} // namespace Fernhollow::Abilities
