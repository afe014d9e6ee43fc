#include "game/abilities/area/LightningAmuletAbility.h"

namespace Fernhollow::Abilities {

void LightningAmuletAbilityBehavior::OnStruck(Engine::Core::Vector2 at, Enemy::EnemyBehavior* target)
{
    // The splash spares the enemy struck, and a miss splashes nothing.
    if (target == nullptr) {
        return;
    }
    AreaHit::DealInRadius(at, Level().additionalDamageRadius, Level().additionalDamage, GetAbilityType(), target);
}

} // namespace Fernhollow::Abilities
