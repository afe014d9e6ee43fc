#pragma once

#include "game/abilities/GenericAbilityData.h"
#include "game/abilities/area/MagicRuneAbilityLevel.h"

namespace Fernhollow::Abilities {

// The MagicRune ability's data asset; the class fixes its type.
class MagicRuneAbilityData : public GenericAbilityData<MagicRuneAbilityLevel> {
public:
    MagicRuneAbilityData() : GenericAbilityData(AbilityType::MagicRune, false) {}
};

} // namespace Fernhollow::Abilities
