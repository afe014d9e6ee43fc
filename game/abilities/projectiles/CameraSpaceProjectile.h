#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Vector3.h"
#include "game/abilities/projectiles/ProjectileBehavior.h"

namespace Fernhollow::Abilities {

// A projectile that bounces off the edges of the camera view and of the
// stage field (rolling stones, ice shards). Subclasses say how big it is.
class CameraSpaceProjectile : public ProjectileBehavior {
public:
    Engine::Core::Vector3 Direction{1.0f, 0.0f, 0.0f};
    // Units per second before the player's projectile-speed multiplier.
    float Speed = 0.0f;

    // World rectangle the projectile covers (x-min, y-min, width, height).
    virtual Engine::Core::Rect GetBounds() const = 0;

protected:
    void Update() override;
};

} // namespace Fernhollow::Abilities
