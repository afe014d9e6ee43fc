/*
 * Describes the wand's bolt, from sprite and size to collider and trail, and turns that look into
 * the inherited projectileTemplate, under the template name "Wand Projectile".
 */
#include "game/abilities/weapons/WoodenWandAbility.h"

#include "game/abilities/projectiles/ProjectileTemplates.h"

namespace Fernhollow::Abilities {

void WandWeaponAbilityBehavior::BuildParts()
{
    SimpleProjectileLook look;
    look.sprite = "abilities/weapons/wand_bolt";
    look.size = {0.42f, 0.42f};
    look.colliderRadius = 0.16f;
    look.trailWidth = 0.14f;
    look.trailTime = 0.15f;
    look.trailColor = Engine::Core::Color(1.0f, 0.78f, 0.3f, 0.8f);
    projectileTemplate = ProjectileTemplates::SimpleProjectileTemplate("Wand Projectile", look);
}

} // namespace Fernhollow::Abilities
