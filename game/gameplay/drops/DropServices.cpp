/*
 * Forwards pickup effects to the enemy spawner and the chest hook, both held in static state. That
 * state outlives a single pickup, so Reset is what clears it.
 */
#include "game/gameplay/drops/DropServices.h"

#include "engine/core/Log.h"
#include "game/gameplay/enemies/EnemiesSpawner.h"
#include "game/gameplay/enemies/EnemyServices.h"

namespace Fernhollow::Drops {

Enemy::EnemiesSpawner* DropServices::Spawner()
{
    // Rewire to: StageController::EnemiesSpawner().
    if (Enemy::EnemiesSpawner* own = spawner.Get()) {
        // Once the stored ref yields null, lookups fall through to the enemies' own spawner;
        // SetSpawner with null brings that about on purpose.
        return own;
    }
    return Enemy::EnemyServices::Spawner();
}

void DropServices::SetSpawner(Enemy::EnemiesSpawner* value)
{
    spawner = value != nullptr ? value->SelfRef<Enemy::EnemiesSpawner>() : Engine::Core::Ref<Enemy::EnemiesSpawner>();
}

void DropServices::ShowChest()
{
    // Rewire to: StageController::AbilityManager()->ShowChest().
    if (showChest) {
        showChest();
        return;
    }
    Engine::Core::Log::Warning("A chest was picked up, but no ability manager is there to open it");
}

void DropServices::Reset()
{
    spawner.Reset();
    showChest = {};
}

} // namespace Fernhollow::Drops
