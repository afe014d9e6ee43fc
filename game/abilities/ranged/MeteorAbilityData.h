#pragma once

#include "game/abilities/GenericAbilityData.h"
#include "game/abilities/ranged/MeteorAbilityLevel.h"

namespace Fernhollow::Abilities {

// The Meteor ability's data asset; the class fixes its type.
class MeteorAbilityData : public GenericAbilityData<MeteorAbilityLevel> {
public:
    MeteorAbilityData() : GenericAbilityData(AbilityType::Meteor, false) {}
};

} // namespace Fernhollow::Abilities
