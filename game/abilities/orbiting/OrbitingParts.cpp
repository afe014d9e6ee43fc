/*
 * Assembles the game objects behind orbiting abilities from small steps. A caller makes a root,
 * then adds a hitbox, a trail or child sprites to it in separate calls. Nothing is kept between
 * calls, so what is returned is the caller's only handle on the new piece.
 */
#include "game/abilities/orbiting/OrbitingParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace Fernhollow::Abilities {

using Engine::Core::GameObject;

GameObject* OrbitingParts::Root(const std::string& name, Engine::Core::Transform* parent)
{
    // Without a parent there is no scene to inherit, so null is passed to Create.
    GameObject* root = GameObject::Create(name, parent != nullptr ? parent->GetGameObject()->GetScene() : nullptr);
    if (parent != nullptr) {
        root->GetTransform()->SetParent(parent, false);
    }
    return root;
}

GameObject* OrbitingParts::Child(const char* name, GameObject* parent)
{
    GameObject* child = GameObject::Create(name, parent->GetScene());
    child->GetTransform()->SetParent(parent->GetTransform(), false);
    return child;
}

Engine::Render::SpriteRenderer* OrbitingParts::Sprite(GameObject* object, const char* sprite,
                                                      Engine::Core::Vector2 size, int order)
{
    auto* renderer = object->AddComponent<Engine::Render::SpriteRenderer>();
    renderer->SetSprite(sprite, "orbiting ability part");
    renderer->SetSize(size);
    renderer->SetSortingOrder(order);
    return renderer;
}

void OrbitingParts::Hitbox(GameObject* object, float radius)
{
    object->SetLayer(ProjectileTemplates::PLAYER_PROJECTILE_LAYER);
    auto* body = object->AddComponent<Engine::Physics2D::Rigidbody2D>();
    // Kinematic, because the abilities place these objects themselves instead of letting forces
    // move them; the trigger below reports overlaps without pushing anything.
    body->SetBodyType(Engine::Physics2D::RigidbodyType2D::Kinematic);
    auto* collider = object->AddComponent<Engine::Physics2D::CircleCollider2D>();
    collider->SetIsTrigger(true);
    collider->SetRadius(radius);
}

Engine::Render::TrailRenderer* OrbitingParts::Trail(GameObject* object, float width, Engine::Core::Color color)
{
    auto* trail = object->AddComponent<Engine::Render::TrailRenderer>();
    trail->SetTime(0.2f);
    trail->SetStartWidth(width);
    trail->SetEndWidth(0.0f);
    // Both ends share one colour and only the alpha falls to zero, so the wake fades without
    // shifting hue.
    trail->SetStartColor(color);
    trail->SetEndColor(color.WithAlpha(0.0f));
    trail->SetMinVertexDistance(0.05f);
    // One step under ORDER, so the wake stays behind sprites drawn at the default order.
    trail->SetSortingOrder(ORDER - 1);
    return trail;
}

} // namespace Fernhollow::Abilities
