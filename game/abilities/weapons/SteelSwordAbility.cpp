/*
 * Prepares the sword's slash template and the directions that the shared burst cycles through.
 */
#include "game/abilities/weapons/SteelSwordAbility.h"

namespace Fernhollow::Abilities {

void SwordWeaponAbilityBehavior::BuildParts()
{
    slashTemplate = SwordSlashBehavior::Template("Sword Slash", "abilities/weapons/sword_slash");
    AddSlashDirections();
}

} // namespace Fernhollow::Abilities
