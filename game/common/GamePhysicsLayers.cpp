#include "game/common/GamePhysicsLayers.h"

#include "engine/physics2d/Physics2D.h"
#include "game/abilities/projectiles/ProjectileTemplates.h"
#include "game/gameplay/player/PlayerBehavior.h"
#include "game/gameplay/player/PlayerTemplates.h"

namespace Fernhollow {

static_assert(GamePhysicsLayers::PLAYER == Gameplay::PlayerTemplates::PLAYER_LAYER);
static_assert(GamePhysicsLayers::ENEMY == Gameplay::PlayerBehavior::ENEMY_LAYER);
static_assert(GamePhysicsLayers::PLAYER_PROJECTILE == Abilities::ProjectileTemplates::PLAYER_PROJECTILE_LAYER);

void GamePhysicsLayers::Configure()
{
    using Engine::Physics2D::Physics2D;
    Physics2D::SetLayerName(PLAYER, "Player");
    Physics2D::SetLayerName(ENEMY, "Enemy");
    Physics2D::SetLayerName(PLAYER_PROJECTILE, "PlayerProjectile");
    Physics2D::SetLayerName(ENEMY_PROJECTILE, "EnemyProjectile");
    Physics2D::SetLayerName(PICKUP, "Pickup");

    const int layers[] = {0, PLAYER, ENEMY, PLAYER_PROJECTILE, ENEMY_PROJECTILE, PICKUP};
    for (int a : layers) {
        for (int b : layers) {
            Physics2D::SetLayerCollision(a, b, false);
        }
    }
    // Thousands of enemies walk at once: they are a crowd, out of the solver
    // and out of Box2D's broad phase, and do not touch each other there. The
    // spawner spreads them with its own separation pass instead.
    Physics2D::SetCrowdLayer(ENEMY, true);
    Physics2D::SetLayerCollision(PLAYER, ENEMY, true);
    Physics2D::SetLayerCollision(PLAYER_PROJECTILE, ENEMY, true);
    Physics2D::SetLayerCollision(ENEMY_PROJECTILE, PLAYER, true);
    Physics2D::SetLayerCollision(PICKUP, PLAYER, true);
    // Field props and fences live on the default layer and block everyone that walks.
    Physics2D::SetLayerCollision(0, 0, true);
    Physics2D::SetLayerCollision(0, PLAYER, true);
    Physics2D::SetLayerCollision(0, ENEMY, true);
}

} // namespace Fernhollow
