#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace Engine::Core {
class GameObject;
class Transform;
} // namespace Engine::Core
namespace Engine::Particles {
class ParticleSystem;
}
namespace Engine::Physics2D {
class CircleCollider2D;
}
namespace Engine::Render {
class SpriteRenderer;
}

namespace Fernhollow::Abilities {

// The pieces the projectile abilities build their projectile templates from.
// Their sprites are in content/sprites/abilities/ranged.
class RangedParts {
public:
    // Impact markers lie on the ground, under the crowd.
    static constexpr int MARKER_SORTING_ORDER = -4;

    static Engine::Core::GameObject* Root(const char* name, Engine::Core::Transform* parent);
    static Engine::Core::GameObject* Child(const char* name, Engine::Core::GameObject* parent);
    // A root on the player-projectile layer with a kinematic body.
    static Engine::Core::GameObject* ProjectileRoot(const char* name, Engine::Core::Transform* parent);
    static Engine::Render::SpriteRenderer* Sprite(Engine::Core::GameObject* object, const char* sprite,
                                                  Engine::Core::Vector2 size);
    static Engine::Render::SpriteRenderer* Sprite(Engine::Core::GameObject* object, const char* sprite,
                                                  Engine::Core::Vector2 size, int sortingOrder);
    static Engine::Physics2D::CircleCollider2D* Trigger(Engine::Core::GameObject* root, float radius);
    // A warm ribbon behind it.
    static void Trail(Engine::Core::GameObject* object, float width, float time, Engine::Core::Color color);
    // A one-shot burst: a flash of the blast's size and embers flying out.
    static Engine::Particles::ParticleSystem* Explosion(Engine::Core::GameObject* parent, const char* flashSprite,
                                                        Engine::Core::Color hot, Engine::Core::Color warm, int embers,
                                                        float radius);
};

} // namespace Fernhollow::Abilities
