#pragma once

#include "game/abilities/GenericAbilityData.h"
#include "game/abilities/orbiting/LunarProjectorAbilityLevel.h"

namespace Fernhollow::Abilities {

// The LunarProjector ability's data asset; the class fixes its type.
class LunarProjectorAbilityData : public GenericAbilityData<LunarProjectorAbilityLevel> {
public:
    LunarProjectorAbilityData() : GenericAbilityData(AbilityType::LunarProjector, false) {}
};

} // namespace Fernhollow::Abilities
