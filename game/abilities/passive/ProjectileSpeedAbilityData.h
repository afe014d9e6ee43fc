#pragma once

#include "game/abilities/GenericAbilityData.h"
#include "game/abilities/passive/ProjectileSpeedAbilityLevel.h"

namespace Fernhollow::Abilities {

// The ProjectileSpeed ability's data asset; the class fixes its type.
class ProjectileSpeedAbilityData : public GenericAbilityData<ProjectileSpeedAbilityLevel> {
public:
    ProjectileSpeedAbilityData() : GenericAbilityData(AbilityType::ProjectileSpeed, false) {}
};

} // namespace Fernhollow::Abilities
