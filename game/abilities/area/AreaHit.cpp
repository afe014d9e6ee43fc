/*
 * Deals direct ability damage and plays ability sounds. DealInRadius asks the spawner for the
 * enemies in a circle and sends them, except the spared one, to Deal, which scales the player's
 * current damage and passes it to ProjectileBehavior::DealDamage. Without a player, spawner or
 * audio manager the calls do nothing.
 */
#include "game/abilities/area/AreaHit.h"

#include "game/abilities/projectiles/ProjectileBehavior.h"
#include "game/audio/IAudioManager.h"
#include "game/gameplay/enemies/EnemiesSpawner.h"
#include "game/gameplay/enemies/EnemyBehavior.h"
#include "game/gameplay/player/PlayerBehavior.h"
#include "game/run/GameController.h"
#include "game/run/StageController.h"

#include <vector>

namespace Fernhollow::Abilities {

void AreaHit::Deal(Enemy::EnemyBehavior& enemy, float multiplier, AbilityType source)
{
    const Gameplay::PlayerBehavior* player = Gameplay::PlayerBehavior::Player();
    // Checked anew for each enemy, since an earlier hit in the same loop may have changed who is
    // alive. With player damage 20 and multiplier 1.5 the hit is 30.
    if (player == nullptr || !enemy.IsAlive()) {
        return;
    }
    ProjectileBehavior::DealDamage(enemy, player->Damage() * multiplier, source);
}

void AreaHit::DealInRadius(Engine::Core::Vector2 center, float radius, float multiplier, AbilityType source,
                           const Enemy::EnemyBehavior* spared)
{
    Enemy::EnemiesSpawner* spawner = StageController::EnemiesSpawner();
    if (spawner == nullptr) {
        return;
    }
    // A copy: a kill may change the spawner's lists.
    const std::vector<Enemy::EnemyBehavior*> inside = spawner->GetEnemiesInRadius(center, radius);
    for (Enemy::EnemyBehavior* enemy : inside) {
        if (enemy != nullptr && enemy != spared) {
            Deal(*enemy, multiplier, source);
        }
    }
}

void AreaHit::PlaySound(std::int32_t hash)
{
    if (Audio::IAudioManager* audio = GameController::AudioManager()) {
        audio->PlaySound(hash, 1.0f, 1.0f);
    }
}

} // namespace Fernhollow::Abilities
