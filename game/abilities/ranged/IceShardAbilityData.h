#pragma once

#include "game/abilities/GenericAbilityData.h"
#include "game/abilities/ranged/IceShardAbilityLevel.h"

namespace Fernhollow::Abilities {

// The IceShard ability's data asset; the class fixes its type.
class IceShardAbilityData : public GenericAbilityData<IceShardAbilityLevel> {
public:
    IceShardAbilityData() : GenericAbilityData(AbilityType::IceShard, false) {}
};

} // namespace Fernhollow::Abilities
