/*
 * Turns a bomb pickup into one hit on the enemies through the spawner, then puts the drop away.
 */
#include "game/gameplay/drops/BombDropBehavior.h"

#include "engine/core/Log.h"
#include "game/gameplay/drops/DropServices.h"
#include "game/gameplay/enemies/EnemiesSpawner.h"
#include "game/gameplay/player/PlayerBehavior.h"

namespace Fernhollow::Drops {

void BombDropBehavior::OnPickedUp()
{
    DropBehavior::OnPickedUp();
    const Gameplay::PlayerBehavior* player = Gameplay::PlayerBehavior::Player();
    // Scales with the player's damage: 100 times 2.5 deals 250. Without a player the hit is still
    // sent, with 0 damage.
    const float damage = damageMultiplier * (player != nullptr ? player->Damage() : 0.0f);
    if (Enemy::EnemiesSpawner* spawner = DropServices::Spawner()) {
        spawner->DealDamageToAllEnemies(damage);
    } else {
        Engine::Core::Log::Warning("A bomb was picked up, but there is no enemies spawner to hit");
    }
    PutAway();
}

} // namespace Fernhollow::Drops
