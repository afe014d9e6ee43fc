#pragma once

#include "engine/core/Rect.h"
#include "game/abilities/projectiles/CameraSpaceProjectile.h"

namespace Engine::Core {
class Transform;
}

namespace Fernhollow::Abilities {

// A boulder that rolls across the view and bounces off its edges (rolling
// stone, mace ball). It lives inside its ability's object, not in a pool.
class BoulderProjectileBehavior : public CameraSpaceProjectile {
public:
    // Authored: whether a hit pushes the enemy away.
    bool kickBack = true;
    // Authored: the rolling graphic, a child.
    Engine::Core::Transform* boulderTransform = nullptr;

    float Size = 1.0f;
    // Degrees per second before the player's projectile-speed multiplier.
    float AngularSpeed = 180.0f;

    void SetData(float size, float damageMultiplier, float speed, float angularSpeed);

    // The square of side Size around the graphic; the size multiplier is left out.
    Engine::Core::Rect GetBounds() const override;

protected:
    void Update() override;
};

} // namespace Fernhollow::Abilities
