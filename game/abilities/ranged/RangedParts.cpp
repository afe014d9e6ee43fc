/*
 * Supplies the building blocks from which ranged abilities assemble their projectile templates, as
 * RecoilerAbilityBehavior::BuildParts does. Root and Child create objects in the parent's scene,
 * and the other helpers add a configured component or effect to an object they are given. They
 * keep no state, so the caller must store any returned pointer that its behavior needs.
 */
#include "game/abilities/ranged/RangedParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemSettings.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/abilities/projectiles/ProjectileTemplates.h"

namespace Fernhollow::Abilities {

using Engine::Core::Color;
using Engine::Core::GameObject;
using Engine::Core::Transform;
using Engine::Core::Vector2;
using Engine::Particles::ParticleSystem;
using Engine::Particles::ParticleSystemSettings;

namespace {
// The base draw order: trails go just below it, blast rings and embers above it.
constexpr int SORTING = ProjectileTemplates::PROJECTILE_SORTING_ORDER;
} // namespace

// The parent may be null, in which case no scene is passed and the object stays at the top level.
GameObject* RangedParts::Root(const char* name, Transform* parent)
{
    GameObject* root = GameObject::Create(name, parent != nullptr ? parent->GetGameObject()->GetScene() : nullptr);
    if (parent != nullptr) {
        root->GetTransform()->SetParent(parent, false);
    }
    return root;
}

// The parent must not be null, since its scene and transform are both used.
GameObject* RangedParts::Child(const char* name, GameObject* parent)
{
    GameObject* child = GameObject::Create(name, parent->GetScene());
    child->GetTransform()->SetParent(parent->GetTransform(), false);
    return child;
}

// Draws at the projectiles' own order; use the other overload for things such as ground markers.
Engine::Render::SpriteRenderer* RangedParts::Sprite(GameObject* object, const char* sprite, Vector2 size)
{
    return Sprite(object, sprite, size, SORTING);
}

Engine::Render::SpriteRenderer* RangedParts::Sprite(GameObject* object, const char* sprite, Vector2 size, int order)
{
    auto* renderer = object->AddComponent<Engine::Render::SpriteRenderer>();
    renderer->SetSprite(sprite, "projectile ability template");
    renderer->SetSize(size);
    renderer->SetSortingOrder(order);
    return renderer;
}

GameObject* RangedParts::ProjectileRoot(const char* name, Transform* parent)
{
    GameObject* root = Root(name, parent);
    root->SetLayer(ProjectileTemplates::PLAYER_PROJECTILE_LAYER);
    // A kinematic body takes part in trigger contacts but ignores forces, leaving movement to the
    // behavior's code.
    root->AddComponent<Engine::Physics2D::Rigidbody2D>()->SetBodyType(Engine::Physics2D::RigidbodyType2D::Kinematic);
    return root;
}

// Goes on the object that holds the body. As a trigger it reports contacts without blocking
// anything.
Engine::Physics2D::CircleCollider2D* RangedParts::Trigger(GameObject* root, float radius)
{
    auto* collider = root->AddComponent<Engine::Physics2D::CircleCollider2D>();
    collider->SetIsTrigger(true);
    collider->SetRadius(radius);
    return collider;
}

// Tapers from the given width to nothing and fades to transparent over `time` seconds. It follows
// the object it is added to, so put it on a part that does not swing around.
void RangedParts::Trail(GameObject* root, float width, float time, Color color)
{
    auto* trail = root->AddComponent<Engine::Render::TrailRenderer>();
    trail->SetTime(time);
    trail->SetStartWidth(width);
    trail->SetEndWidth(0.0f);
    trail->SetStartColor(color);
    trail->SetEndColor(color.WithAlpha(0.0f));
    trail->SetMinVertexDistance(0.05f);
    trail->SetSortingOrder(SORTING - 1);
}

// Returns the ring's system, with the embers on a child object below it. Neither plays on awake,
// so the caller has to keep the pointer and start the blast.
ParticleSystem* RangedParts::Explosion(GameObject* parent, const char* ring, Color hot, Color warm, int embers,
                                       float radius)
{
    GameObject* flash = Child("Explosion", parent);
    ParticleSystemSettings ringSettings;
    ringSettings.duration = 0.5f;
    ringSettings.looping = false;
    ringSettings.playOnAwake = false;
    ringSettings.startLifetime = {0.45f};
    ringSettings.startSpeed = {0.0f};
    // Radius to diameter: a radius of 1 gives a ring 2 units across, which starts at 0.7 and ends
    // at 2.16 through the size curve.
    ringSettings.startSize = {radius * 2.0f};
    ringSettings.startRotation = {0.0f, 360.0f};
    ringSettings.rateOverTime = 0.0f;
    ringSettings.bursts = {{0.0f, {1.0f}, 1, 0.01f}};
    // Particles already emitted stay in place if the pooled projectile is moved.
    ringSettings.simulationSpace = Engine::Particles::ParticleSimulationSpace::World;
    ringSettings.maxParticles = 2;
    ringSettings.sizeOverLifetime = Engine::Particles::ParticleCurve({{0.0f, 0.35f}, {0.3f, 1.0f}, {1.0f, 1.08f}});
    ringSettings.colorOverLifetime = Engine::Particles::ColorGradient({}, {{0.0f, 1.0f}, {0.5f, 0.9f}, {1.0f, 0.0f}});
    ringSettings.sortingOrder = SORTING + 1;
    auto* system = flash->AddComponent<ParticleSystem>(ringSettings);
    system->SetSprite(ring, "explosion ring");

    GameObject* sparks = Child("Embers", flash);
    ParticleSystemSettings emberSettings;
    emberSettings.duration = 0.6f;
    emberSettings.looping = false;
    emberSettings.playOnAwake = false;
    emberSettings.startLifetime = {0.3f, 0.7f};
    // Speed grows with the blast while ember size and lifetime do not: radius 1 gives 2.5 to 5
    // units per second, radius 2 gives 5 to 10.
    emberSettings.startSpeed = {radius * 2.5f, radius * 5.0f};
    emberSettings.startSize = {0.12f, 0.3f};
    emberSettings.startRotation = {0.0f, 360.0f};
    emberSettings.startColor = hot;
    emberSettings.startColorMax = warm;
    emberSettings.drag = 3.0f;
    emberSettings.rateOverTime = 0.0f;
    emberSettings.bursts = {{0.0f, {static_cast<float>(embers)}, 1, 0.01f}};
    emberSettings.shape.type = Engine::Particles::ParticleShapeType::Circle;
    emberSettings.shape.radius = radius * 0.3f;
    emberSettings.simulationSpace = Engine::Particles::ParticleSimulationSpace::World;
    // Kept above the burst count so that no ember is dropped: 18 embers allow 22.
    emberSettings.maxParticles = embers + 4;
    emberSettings.sizeOverLifetime = Engine::Particles::ParticleCurve({{0.0f, 1.0f}, {1.0f, 0.0f}});
    emberSettings.blend = Engine::Render::BlendMode::Additive;
    emberSettings.sortingOrder = SORTING + 2;
    sparks->AddComponent<ParticleSystem>(emberSettings)->SetSprite("player/spark", "explosion embers");
    return system;
}

} // namespace Fernhollow::Abilities
