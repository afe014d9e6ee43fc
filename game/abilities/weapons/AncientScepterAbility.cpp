/*
 * Sets the look of the scepter's bolt and turns it into projectileTemplate. The inherited
 * SetAbilityLevel builds its pool from that template, so BuildParts has to run before the first
 * level is set.
 */
#include "game/abilities/weapons/AncientScepterAbility.h"

#include "game/abilities/projectiles/ProjectileTemplates.h"

namespace Fernhollow::Abilities {

void ScepterWeaponAbilityBehavior::BuildParts()
{
    SimpleProjectileLook look;
    look.sprite = "abilities/weapons/scepter_bolt";
    look.size = {0.6f, 0.6f};
    look.colliderRadius = 0.22f;
    look.trailWidth = 0.22f;
    look.trailTime = 0.2f;
    look.trailColor = Engine::Core::Color(1.0f, 0.55f, 0.2f, 0.85f);
    projectileTemplate = ProjectileTemplates::SimpleProjectileTemplate("Scepter Projectile", look);
}

} // namespace Fernhollow::Abilities
