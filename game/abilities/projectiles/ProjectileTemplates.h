#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "game/common/pools/ObjectTemplate.h"

#include <string>

namespace Engine::Core {
class Transform;
}

namespace Fernhollow::Abilities {

class SimplePlayerProjectileBehavior;

// How a straight-flying player projectile looks and flies.
struct SimpleProjectileLook {
    std::string sprite = "projectiles/wand_bolt";
    Engine::Core::Vector2 size{0.42f, 0.42f};
    float speed = 7.0f;
    float lifetime = -1.0f;
    float colliderRadius = 0.18f;
    bool selfDestructOnHit = true;
    // A warm ribbon behind it; width 0 leaves it out.
    float trailWidth = 0.0f;
    float trailTime = 0.18f;
    Engine::Core::Color trailColor{1.0f, 0.72f, 0.25f, 0.85f};
};

// Builders for the player's projectile templates (abilities pool them).
class ProjectileTemplates {
public:
    // Physics layer of player projectiles; they should touch only the enemy layer.
    static constexpr int PLAYER_PROJECTILE_LAYER = 8;
    static constexpr int PROJECTILE_SORTING_ORDER = 40;

    // A root carrying the projectile, its kinematic trigger and a rotating
    // part with the sprite (turned to face the flight).
    static SimplePlayerProjectileBehavior* BuildSimpleProjectile(Engine::Core::Transform* parent,
                                                                 const SimpleProjectileLook& look);
    // What a pool of such projectiles clones, under the pool's template name.
    static Pool::ObjectTemplate SimpleProjectileTemplate(std::string name, const SimpleProjectileLook& look);
};

} // namespace Fernhollow::Abilities
