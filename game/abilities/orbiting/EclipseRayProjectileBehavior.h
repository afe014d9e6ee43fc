#pragma once

#include "engine/core/Event.h"
#include "engine/core/Vector3.h"
#include "game/abilities/projectiles/ProjectileBehavior.h"
#include "game/common/pools/ObjectTemplate.h"

namespace Engine::Render {
class TrailRenderer;
}

namespace Fernhollow::Abilities {

// An eclipse ray: circles the point where it was cast while closing in on
// it, and reaches it as its life ends. It hurts whatever it touches.
class EclipseRayProjectileBehavior : public ProjectileBehavior {
public:
    // Raised once it has reached the cast point, right after it went back to its pool.
    Engine::Core::Event<EclipseRayProjectileBehavior*> onFinished;

    // What a ray pool clones: a dark disc in a golden ring with a tail, and a wake.
    static Pool::ObjectTemplate Template();

    // Authored: a short glowing wake, or none.
    Engine::Render::TrailRenderer* trail = nullptr;

    float InitialRadius = 1.0f;
    float ProjectileLifetime = 3.0f;
    // Degrees per second before the player's projectile-speed multiplier.
    float AngularSpeed = 90.0f;

    void Spawn(float startingAngle);
    void Disable();

    bool IsMoving() const { return moving; }
    Engine::Core::Vector3 CastPoint() const { return start; }

protected:
    void Update() override;

private:
    void Step(float deltaTime);

    bool moving = false;
    float startingAngle = 0.0f;
    float elapsed = 0.0f;
    float duration = 0.0f;
    float distance = 0.0f;
    float radius = 0.0f;
    Engine::Core::Vector3 start{};
};

} // namespace Fernhollow::Abilities
