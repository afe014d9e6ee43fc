/*
 * Builds the circle's collider and graphic, then lends one shared slow effect to enemies while
 * they are inside.
 */
#include "game/abilities/area/TimeGazerAbility.h"

#include "game/abilities/area/AreaTemplates.h"

namespace Fernhollow::Abilities {

void TimeZoneAbilityBehavior::BuildParts()
{
    const AreaTemplates::CircleParts parts =
        AreaTemplates::BuildCircle(*GetGameObject(), "abilities/area/time_gazer_field");
    abilityCollider = parts.collider;
    visuals = parts.visuals;
}

void TimeZoneAbilityBehavior::Init(AbilityData& abilityData, int level)
{
    // The base runs first, since the slow is read from the level it sets up.
    DamagingCircleAbilityBehavior::Init(abilityData, level);
    if (Data() != nullptr) {
        slowDownEffect->SetModifier(Level().slowDownMultiplier);
    }
}

void TimeZoneAbilityBehavior::OnEnemyEntered(Enemy::EnemyBehavior& enemy) { enemy.AddEffect(slowDownEffect); }

// Hands back the same effect object that OnEnemyEntered added.
void TimeZoneAbilityBehavior::OnEnemyLeft(Enemy::EnemyBehavior& enemy) { enemy.RemoveEffect(slowDownEffect); }

} // namespace Fernhollow::Abilities
