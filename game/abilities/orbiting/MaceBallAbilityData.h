#pragma once

#include "game/abilities/GenericAbilityData.h"
#include "game/abilities/orbiting/MaceBallAbilityLevel.h"

namespace Fernhollow::Abilities {

// The MaceBall ability's data asset; the class fixes its type.
class MaceBallAbilityData : public GenericAbilityData<MaceBallAbilityLevel> {
public:
    MaceBallAbilityData() : GenericAbilityData(AbilityType::MaceBall, false) {}
};

} // namespace Fernhollow::Abilities
