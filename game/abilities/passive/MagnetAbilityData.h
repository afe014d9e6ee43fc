#pragma once

#include "game/abilities/GenericAbilityData.h"
#include "game/abilities/passive/MagnetAbilityLevel.h"

namespace Fernhollow::Abilities {

// The Magnet ability's data asset; the class fixes its type.
class MagnetAbilityData : public GenericAbilityData<MagnetAbilityLevel> {
public:
    MagnetAbilityData() : GenericAbilityData(AbilityType::Magnet, false) {}
};

} // namespace Fernhollow::Abilities
