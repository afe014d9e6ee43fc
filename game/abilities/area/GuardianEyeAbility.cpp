/*
 * Builds the guardian eye's circle and hands its trigger and graphic to the base class, which
 * sizes both as it updates.
 */
#include "game/abilities/area/GuardianEyeAbility.h"

#include "game/abilities/area/AreaTemplates.h"

namespace Fernhollow::Abilities {

void GuardianEyeAbilityBehavior::BuildParts()
{
    const AreaTemplates::CircleParts parts =
        AreaTemplates::BuildCircle(*GetGameObject(), "abilities/area/guardian_eye_field");
    abilityCollider = parts.collider;
    visuals = parts.visuals;
}

} // namespace Fernhollow::Abilities
