/*
 * Routes the level's projectile speed factor to the player by way of StatAbilityBehavior; the
 * player keeps the result, and CameraSpaceProjectile reads it back through
 * ProjectileSpeedMultiplier on every Update. Clearing restores the neutral 1.0.
 */
#pragma once

#include "game/abilities/passive/ProjectileSpeedAbilityData.h"
#include "game/abilities/passive/StatAbilityBehavior.h"

namespace Fernhollow::Abilities {

// Sets the player's projectile speed multiplier from the level's projectileSpeedMultiplier.
class ProjectileSpeedAbilityBehavior
    : public StatAbilityBehavior<ProjectileSpeedAbilityData, ProjectileSpeedAbilityLevel> {
protected:
    float Value(const ProjectileSpeedAbilityLevel& level) const override { return level.projectileSpeedMultiplier; }
    void Apply(Gameplay::PlayerBehavior& player, float value) const override
    {
        player.RecalculateProjectileSpeedMultiplier(value);
    }
};

} // namespace Fernhollow::Abilities
