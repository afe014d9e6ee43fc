/*
 * Starts the flight through the base, then turns the visuals to the flight angle. A zero direction
 * has no angle, so the visuals keep their last rotation.
 */
#include "game/gameplay/enemies/projectiles/EnemyFacingProjectile.h"

#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"

namespace Fernhollow::Enemy {

void EnemyFacingProjectile::Init(Engine::Core::Vector2 position, Engine::Core::Vector2 dir)
{
    SimpleEnemyProjectileBehavior::Init(position, dir);
    if (visuals != nullptr && (dir.x != 0.0f || dir.y != 0.0f)) {
        visuals->SetRotation(Engine::Core::Mathf::AngleDeg(dir.x, dir.y));
    }
}

} // namespace Fernhollow::Enemy
