#pragma once

#include "game/gameplay/enemies/projectiles/SimpleEnemyProjectileBehavior.h"

namespace Engine::Core {
class Transform;
}

namespace Fernhollow::Enemy {

// A projectile whose visuals (drawn pointing right) turn along its flight.
class EnemyFacingProjectile : public SimpleEnemyProjectileBehavior {
public:
    Engine::Core::Transform* visuals = nullptr;

    void Init(Engine::Core::Vector2 position, Engine::Core::Vector2 direction) override;
};

} // namespace Fernhollow::Enemy
