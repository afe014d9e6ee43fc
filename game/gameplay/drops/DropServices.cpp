/*
 * Resolves the enemy spawner for pickups, preferring the one set here over the enemies' own.
 */
#include "game/gameplay/drops/DropServices.h"

#include "game/gameplay/enemies/EnemiesSpawner.h"
#include "game/gameplay/enemies/EnemyServices.h"

namespace Fernhollow::Drops {

Enemy::EnemiesSpawner* DropServices::Spawner()
{
    // Rewire to: StageController::EnemiesSpawner().
    if (Enemy::EnemiesSpawner* own = spawner.Get()) {
        // Once this Ref yields none, lookups fall through to EnemyServices.
        return own;
    }
    return Enemy::EnemyServices::Spawner();
}

void DropServices::SetSpawner(Enemy::EnemiesSpawner* value)
{
    // Passing null clears the override, just as Reset does.
    spawner = value != nullptr ? value->SelfRef<Enemy::EnemiesSpawner>() : Engine::Core::Ref<Enemy::EnemiesSpawner>();
}

void DropServices::Reset()
{
    spawner.Reset();
}

} // namespace Fernhollow::Drops
