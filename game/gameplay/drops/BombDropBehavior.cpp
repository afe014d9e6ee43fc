/*
 * Damages all enemies in proportion to the player's own damage, then retires the pickup.
 */
#include "game/gameplay/drops/BombDropBehavior.h"

#include "game/gameplay/enemies/EnemiesSpawner.h"
#include "game/gameplay/player/PlayerBehavior.h"
#include "game/run/StageController.h"

namespace Fernhollow::Drops {

void BombDropBehavior::OnPickedUp()
{
    DropBehavior::OnPickedUp();
    const Gameplay::PlayerBehavior* player = Gameplay::PlayerBehavior::Player();
    // At the default multiplier, player damage 2.5 gives 250; without a player it is 0.
    const float damage = damageMultiplier * (player != nullptr ? player->Damage() : 0.0f);
    StageController::EnemiesSpawner()->DealDamageToAllEnemies(damage);
    PutAway();
}

} // namespace Fernhollow::Drops
