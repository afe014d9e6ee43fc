#pragma once

#include "game/abilities/GenericAbilityData.h"
#include "game/abilities/passive/HealEndgameAbilityLevel.h"

namespace Fernhollow::Abilities {

// The HealEndgame ability's data asset; the class fixes its type.
class HealEndgameAbilityData : public GenericAbilityData<HealEndgameAbilityLevel> {
public:
    HealEndgameAbilityData() : GenericAbilityData(AbilityType::HealEndgame, false) {}
};

} // namespace Fernhollow::Abilities
