#pragma once

#include "game/abilities/GenericAbilityData.h"
#include "game/abilities/passive/GoldEndgameAbilityLevel.h"

namespace Fernhollow::Abilities {

// The GoldEndgame ability's data asset; the class fixes its type.
class GoldEndgameAbilityData : public GenericAbilityData<GoldEndgameAbilityLevel> {
public:
    GoldEndgameAbilityData() : GenericAbilityData(AbilityType::GoldEndgame, false) {}
};

} // namespace Fernhollow::Abilities
