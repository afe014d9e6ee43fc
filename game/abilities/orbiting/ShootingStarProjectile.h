#pragma once

#include "engine/core/Color.h"
#include "game/abilities/projectiles/ProjectileBehavior.h"
#include "game/common/pools/ObjectTemplate.h"

#include <memory>

namespace Engine::Render {
class TrailRenderer;
}
namespace Fernhollow::Easing {
class IEasingCoroutine;
}

namespace Fernhollow::Abilities {

// A star that circles the character (shooting stars, void star). The ability
// places it every frame; the star only grows in and shrinks away.
class ShootingStarProjectile : public ProjectileBehavior {
public:
    static constexpr float SCALE_DURATION = 0.5f;

    // Authored: a short glowing wake, or none.
    Engine::Render::TrailRenderer* trail = nullptr;

    // What a star pool clones: a round hitbox, the sprite `size` units across and a wake.
    static Pool::ObjectTemplate Template(const char* name, const char* sprite, float size, float colliderRadius,
                                         Engine::Core::Color wake);

    // Grows from nothing to the player's size multiplier.
    void Spawn();
    // Shrinks to nothing, then goes back to its pool.
    void Hide();
    // Back to its pool at once, at full scale for the next use.
    void Clear();

    bool IsScaling() const;

protected:
    void OnDestroy() override;

private:
    void StopScale();

    std::shared_ptr<Easing::IEasingCoroutine> scaleTween;
};

} // namespace Fernhollow::Abilities
