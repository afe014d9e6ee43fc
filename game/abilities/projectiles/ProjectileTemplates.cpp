/*
 * Builds the object behind a straight-flying player projectile. SimpleProjectileTemplate wraps
 * BuildSimpleProjectile in a callback that takes the parent. The root carries physics and flight
 * behaviour, a child carries the sprite, and the behaviour keeps pointers to the parts it must
 * clear, watch or turn. Launch state is left to the behaviour's Init.
 */
#include "game/abilities/projectiles/ProjectileTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/abilities/projectiles/SimplePlayerProjectileBehavior.h"

namespace Fernhollow::Abilities {

using Engine::Core::GameObject;

Pool::ObjectTemplate ProjectileTemplates::SimpleProjectileTemplate(std::string name, const SimpleProjectileLook& look)
{
    // The look is captured by value, since the callback can outlive the caller's reference.
    return Pool::ObjectTemplate(std::move(name), [look](Engine::Core::Transform* parent) {
        return BuildSimpleProjectile(parent, look)->GetGameObject();
    });
}

SimplePlayerProjectileBehavior* ProjectileTemplates::BuildSimpleProjectile(Engine::Core::Transform* parent,
                                                                           const SimpleProjectileLook& look)
{
    GameObject* root =
        GameObject::Create("Player Projectile", parent != nullptr ? parent->GetGameObject()->GetScene() : nullptr);
    if (parent != nullptr) {
        root->GetTransform()->SetParent(parent, false);
    }
    root->SetLayer(PLAYER_PROJECTILE_LAYER);
    auto* body = root->AddComponent<Engine::Physics2D::Rigidbody2D>();
    // Kinematic because the behaviour's Update writes the position itself.
    body->SetBodyType(Engine::Physics2D::RigidbodyType2D::Kinematic);
    auto* collider = root->AddComponent<Engine::Physics2D::CircleCollider2D>();
    collider->SetIsTrigger(true);
    collider->SetRadius(look.colliderRadius);

    auto* projectile = root->AddComponent<SimplePlayerProjectileBehavior>();
    projectile->speed = look.speed;
    projectile->lifetime = look.lifetime;
    projectile->selfDestructOnHit = look.selfDestructOnHit;

    // Without a trail the behaviour's pointer stays null, which its Init checks before clearing.
    if (look.trailWidth > 0.0f) {
        auto* trail = root->AddComponent<Engine::Render::TrailRenderer>();
        trail->SetTime(look.trailTime);
        trail->SetStartWidth(look.trailWidth);
        trail->SetEndWidth(0.0f);
        trail->SetStartColor(look.trailColor);
        trail->SetEndColor(look.trailColor.WithAlpha(0.0f));
        trail->SetMinVertexDistance(0.05f);
        // Sorting order 39 against the sprite's 40 keeps the ribbon behind the projectile.
        trail->SetSortingOrder(PROJECTILE_SORTING_ORDER - 1);
        projectile->trail = trail;
    }

    GameObject* visual = GameObject::Create("Rotating Part", root->GetScene());
    // With the sprite on a child, turning or scaling it leaves the root's collider and trail
    // alone.
    visual->GetTransform()->SetParent(root->GetTransform(), false);
    auto* sprite = visual->AddComponent<Engine::Render::SpriteRenderer>();
    sprite->SetSprite(look.sprite, "player projectile template");
    sprite->SetSize(look.size);
    sprite->SetSortingOrder(PROJECTILE_SORTING_ORDER);
    // Update skips its out-of-view test if this pointer is null.
    projectile->spriteRenderer = sprite;
    projectile->rotatingPart = visual->GetTransform();
    return projectile;
}

} // namespace Fernhollow::Abilities
