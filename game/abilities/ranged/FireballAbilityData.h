#pragma once

#include "game/abilities/GenericAbilityData.h"
#include "game/abilities/ranged/FireballAbilityLevel.h"

namespace Fernhollow::Abilities {

// The Fireball ability's data asset; the class fixes its type.
class FireballAbilityData : public GenericAbilityData<FireballAbilityLevel> {
public:
    FireballAbilityData() : GenericAbilityData(AbilityType::Fireball, false) {}
};

} // namespace Fernhollow::Abilities
