/*
 * Lets StatAbilityBehavior push the level's projectile speed factor to the player, whose
 * multiplier CameraSpaceProjectile then reads on every Update.
 */
#include "game/abilities/passive/ProjectileSpeedAbility.h"

namespace Fernhollow::Abilities {

float ProjectileSpeedAbilityBehavior::Value(const ProjectileSpeedAbilityLevel& level) const
{
    return level.projectileSpeedMultiplier;
}

void ProjectileSpeedAbilityBehavior::Apply(Gameplay::PlayerBehavior& player, float value) const
{
    player.RecalculateProjectileSpeedMultiplier(value);
}

} // namespace Fernhollow::Abilities
