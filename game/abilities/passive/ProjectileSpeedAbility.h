#pragma once

#include "game/abilities/GenericAbilityData.h"
#include "game/abilities/passive/StatAbilityBehavior.h"

namespace Fernhollow::Abilities {

// One authored level of the ProjectileSpeed ability; values are absolute for that level.
class ProjectileSpeedAbilityLevel : public AbilityLevel {
public:
    float projectileSpeedMultiplier = 1.0f; // factor on projectile speeds

    // Every authored field, by name, for the level reader.
    template <class Visitor>
    void VisitFields(Visitor&& visit)
    {
        visit("projectileSpeedMultiplier", projectileSpeedMultiplier);
    }
};

// The ProjectileSpeed ability's data asset; the class fixes its type.
class ProjectileSpeedAbilityData : public GenericAbilityData<ProjectileSpeedAbilityLevel> {
public:
    ProjectileSpeedAbilityData() : GenericAbilityData(AbilityType::ProjectileSpeed, false) {}
};

// Sets the player's projectile speed multiplier from the level's projectileSpeedMultiplier.
class ProjectileSpeedAbilityBehavior
    : public StatAbilityBehavior<ProjectileSpeedAbilityData, ProjectileSpeedAbilityLevel> {
protected:
    float Value(const ProjectileSpeedAbilityLevel& level) const override;
    void Apply(Gameplay::PlayerBehavior& player, float value) const override;
};

} // namespace Fernhollow::Abilities
