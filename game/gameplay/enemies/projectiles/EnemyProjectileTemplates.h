#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/common/GamePhysicsLayers.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Fernhollow::Enemy {

class SimpleEnemyProjectileBehavior;

// One hostile projectile kind as authored: its template name, look and flight.
struct EnemyProjectileLook {
    std::string name;
    std::string sprite;
    Engine::Core::Vector2 size{0.4f, 0.4f};
    float colliderRadius = 0.15f;
    float speed = 4.0f;
    float lifetime = 3.0f;
    bool hideOnHit = true;
    // Turn the sprite (drawn pointing right) along the flight.
    bool facesFlight = true;
};

// The hostile projectiles of ordinary enemies, registered as templates from
// content/enemies/projectiles.json.
class EnemyProjectileTemplates {
public:
    static constexpr const char* FILE = "enemies/projectiles.json";
    static constexpr int PROJECTILE_SORTING_ORDER = 35;

    // Reads the file (a load error on broken data, sprites checked against the
    // loaded library) and registers one template per projectile.
    static std::vector<EnemyProjectileLook> RegisterTemplates(const std::filesystem::path& contentRoot);

    static SimpleEnemyProjectileBehavior* BuildProjectile(Engine::Core::Transform* parent,
                                                          const EnemyProjectileLook& look);
    // A bare projectile root (layer, trigger, kinematic body) of the given behaviour.
    template <class T>
    static T* BuildRoot(Engine::Core::Transform* parent, const std::string& name, float colliderRadius);
};

template <class T>
T* EnemyProjectileTemplates::BuildRoot(Engine::Core::Transform* parent, const std::string& name, float colliderRadius)
{
    Engine::Core::GameObject* root =
        Engine::Core::GameObject::Create(name, parent != nullptr ? parent->GetGameObject()->GetScene() : nullptr);
    if (parent != nullptr) {
        root->GetTransform()->SetParent(parent, false);
    }
    root->SetLayer(GamePhysicsLayers::ENEMY_PROJECTILE);
    auto* body = root->AddComponent<Engine::Physics2D::Rigidbody2D>();
    body->SetBodyType(Engine::Physics2D::RigidbodyType2D::Kinematic);
    auto* collider = root->AddComponent<Engine::Physics2D::CircleCollider2D>();
    collider->SetIsTrigger(true);
    collider->SetRadius(colliderRadius);
    return root->AddComponent<T>();
}

} // namespace Fernhollow::Enemy
