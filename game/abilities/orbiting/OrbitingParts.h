#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "game/abilities/projectiles/ProjectileTemplates.h"

#include <string>

namespace Engine::Core {
class GameObject;
class Transform;
} // namespace Engine::Core
namespace Engine::Render {
class SpriteRenderer;
class TrailRenderer;
} // namespace Engine::Render

namespace Fernhollow::Abilities {

// Building blocks of the boulders, stars and rays. Their sprites are in
// content/sprites/abilities/orbiting.
class OrbitingParts {
public:
    static constexpr int ORDER = ProjectileTemplates::PROJECTILE_SORTING_ORDER;
    // Under the crowd, over the drops: a glow on the ground.
    static constexpr int GROUND_GLOW_ORDER = -4;

    // A pooled part's root, under `parent` when there is one.
    static Engine::Core::GameObject* Root(const std::string& name, Engine::Core::Transform* parent);
    static Engine::Core::GameObject* Child(const char* name, Engine::Core::GameObject* parent);
    static Engine::Render::SpriteRenderer* Sprite(Engine::Core::GameObject* object, const char* sprite,
                                                  Engine::Core::Vector2 size, int order = ORDER);
    // What hurts on contact: the player-projectile layer, a kinematic body and
    // a round trigger.
    static void Hitbox(Engine::Core::GameObject* object, float radius);
    // A short warm wake behind what circles.
    static Engine::Render::TrailRenderer* Trail(Engine::Core::GameObject* object, float width,
                                                Engine::Core::Color color);
};

} // namespace Fernhollow::Abilities
