#pragma once

#include "game/abilities/GenericAbilityData.h"
#include "game/abilities/passive/MoveSpeedAbilityLevel.h"

namespace Fernhollow::Abilities {

// The MoveSpeed ability's data asset; the class fixes its type.
class MoveSpeedAbilityData : public GenericAbilityData<MoveSpeedAbilityLevel> {
public:
    MoveSpeedAbilityData() : GenericAbilityData(AbilityType::MoveSpeed, false) {}
};

} // namespace Fernhollow::Abilities
