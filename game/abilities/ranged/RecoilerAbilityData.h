#pragma once

#include "game/abilities/GenericAbilityData.h"
#include "game/abilities/ranged/RecoilerAbilityLevel.h"

namespace Fernhollow::Abilities {

// The Recoiler ability's data asset; the class fixes its type.
class RecoilerAbilityData : public GenericAbilityData<RecoilerAbilityLevel> {
public:
    RecoilerAbilityData() : GenericAbilityData(AbilityType::Recoiler, false) {}
};

} // namespace Fernhollow::Abilities
