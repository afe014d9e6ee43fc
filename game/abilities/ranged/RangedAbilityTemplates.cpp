/*
 * Builds the game objects of eight ranged abilities and of the projectiles they throw. Register
 * stores one builder per ability under its public name; when that builder runs, it makes a root,
 * adds the ability behavior and gives it a Pool::ObjectTemplate. That template holds a second
 * builder, which the ability's pool uses to make projectiles. The helpers at the top supply
 * objects, bodies, sprites, trails and blasts; the projectile functions combine them and store
 * pointers to the parts in the behavior's fields, where its code finds them.
 */
#include "game/abilities/ranged/RangedAbilityTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemSettings.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/abilities/projectiles/ProjectileTemplates.h"
#include "game/abilities/ranged/BoomerangAbility.h"
#include "game/abilities/ranged/FireballAbility.h"
#include "game/abilities/ranged/FlyingDaggerAbility.h"
#include "game/abilities/ranged/IceShardAbility.h"
#include "game/abilities/ranged/MeteorAbility.h"
#include "game/abilities/ranged/RecoilerAbility.h"
#include "game/abilities/ranged/SilverStakesAbility.h"
#include "game/abilities/ranged/TwinDaggerAbility.h"

#include <cmath>

namespace Fernhollow::Abilities {

using Engine::Core::Color;
using Engine::Core::GameObject;
using Engine::Core::Transform;
using Engine::Core::Vector2;
using Engine::Particles::ParticleSystem;
using Engine::Particles::ParticleSystemSettings;

namespace {

// Draw orders here are relative to this one: trails sit one below it, blast rings one above and
// embers two above, so changing it moves them together. The marker order is absolute and does not
// follow.
constexpr int SORTING = ProjectileTemplates::PROJECTILE_SORTING_ORDER;
// Impact markers lie on the ground, under the crowd.
constexpr int MARKER_SORTING_ORDER = -4;

// A null parent is allowed: the object is then created with a null scene and stays unparented.
// With a parent it is created in the parent's scene before being attached.
GameObject* Root(const char* name, Transform* parent)
{
    GameObject* root = GameObject::Create(name, parent != nullptr ? parent->GetGameObject()->GetScene() : nullptr);
    if (parent != nullptr) {
        root->GetTransform()->SetParent(parent, false);
    }
    return root;
}

// Unlike Root, needs a parent, since the scene is read from it without a check.
GameObject* Child(const char* name, GameObject* parent)
{
    GameObject* child = GameObject::Create(name, parent->GetScene());
    child->GetTransform()->SetParent(parent->GetTransform(), false);
    return child;
}

// The size is set explicitly, so the look does not depend on the picture's own dimensions. Without
// an order the sprite lands on the projectile layer; only the meteor's marker passes another.
Engine::Render::SpriteRenderer* Sprite(GameObject* object, const char* sprite, Vector2 size, int order = SORTING)
{
    auto* renderer = object->AddComponent<Engine::Render::SpriteRenderer>();
    renderer->SetSprite(sprite, "projectile ability template");
    renderer->SetSize(size);
    renderer->SetSortingOrder(order);
    return renderer;
}

// A root on the player-projectile layer with a kinematic trigger body.
GameObject* ProjectileRoot(const char* name, Transform* parent)
{
    GameObject* root = Root(name, parent);
    root->SetLayer(ProjectileTemplates::PLAYER_PROJECTILE_LAYER);
    // Kinematic, so forces and gravity do not move it and the projectile's behavior decides its
    // path.
    root->AddComponent<Engine::Physics2D::Rigidbody2D>()->SetBodyType(Engine::Physics2D::RigidbodyType2D::Kinematic);
    return root;
}

// The collider is a trigger, so it reports overlaps without pushing enemies or being stopped by
// them. The caller picks the radius separately from the sprite size.
Engine::Physics2D::CircleCollider2D* Trigger(GameObject* root, float radius)
{
    auto* collider = root->AddComponent<Engine::Physics2D::CircleCollider2D>();
    collider->SetIsTrigger(true);
    collider->SetRadius(radius);
    return collider;
}

void Trail(GameObject* root, float width, float time, Color color)
{
    auto* trail = root->AddComponent<Engine::Render::TrailRenderer>();
    trail->SetTime(time);
    trail->SetStartWidth(width);
    trail->SetEndWidth(0.0f);
    trail->SetStartColor(color);
    // Fades to the same colour at zero alpha, so the tail thins out without shifting in hue.
    trail->SetEndColor(color.WithAlpha(0.0f));
    trail->SetMinVertexDistance(0.05f);
    trail->SetSortingOrder(SORTING - 1);
}

// A one-shot burst: embers flying out and a flash ring of the blast's size.
ParticleSystem* Explosion(GameObject* parent, const char* ring, Color hot, Color warm, int embers, float radius)
{
    GameObject* flash = Child("Explosion", parent);
    ParticleSystemSettings ringSettings;
    ringSettings.duration = 0.5f;
    ringSettings.looping = false;
    // Neither system starts by itself, so taking a projectile from the pool does not set off its
    // blast; the behavior has to play it through its explosionParticle pointer.
    ringSettings.playOnAwake = false;
    ringSettings.startLifetime = {0.45f};
    ringSettings.startSpeed = {0.0f};
    // Size is a diameter, hence twice the radius: a meteor's 1.3 gives a ring 2.6 across.
    ringSettings.startSize = {radius * 2.0f};
    ringSettings.startRotation = {0.0f, 360.0f};
    // With no steady rate, the single burst at time zero is the only emission: one ring for each
    // play.
    ringSettings.rateOverTime = 0.0f;
    ringSettings.bursts = {{0.0f, {1.0f}, 1, 0.01f}};
    // World space keeps particles where they were emitted, even if the projectile is moved while
    // they are still fading.
    ringSettings.simulationSpace = Engine::Particles::ParticleSimulationSpace::World;
    ringSettings.maxParticles = 2;
    // The ring opens from 35% to full size in the first 0.3 of its 0.45 s life, about 0.135 s,
    // then creeps to 108% while it fades out. For radius 1.3 that is 0.91, 2.6 and about 2.8 units
    // across.
    ringSettings.sizeOverLifetime = Engine::Particles::ParticleCurve({{0.0f, 0.35f}, {0.3f, 1.0f}, {1.0f, 1.08f}});
    ringSettings.colorOverLifetime = Engine::Particles::ColorGradient({}, {{0.0f, 1.0f}, {0.5f, 0.9f}, {1.0f, 0.0f}});
    ringSettings.sortingOrder = SORTING + 1;
    auto* system = flash->AddComponent<ParticleSystem>(ringSettings);
    system->SetSprite(ring, "explosion ring");

    // The embers need their own settings, so they are a second system on a child of the ring's
    // object. Only the ring's system is returned, and the embers are reached through it.
    GameObject* sparks = Child("Embers", flash);
    ParticleSystemSettings emberSettings;
    emberSettings.duration = 0.6f;
    emberSettings.looping = false;
    emberSettings.playOnAwake = false;
    emberSettings.startLifetime = {0.3f, 0.7f};
    // Speeds scale with the radius so that a larger blast throws its embers further: 1.3 gives
    // 3.25 to 6.5 units per second, which the drag then slows.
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
    // Must not fall below the burst count, or part of the burst would be lost; 30 embers give a
    // cap of 34.
    emberSettings.maxParticles = embers + 4;
    emberSettings.sizeOverLifetime = Engine::Particles::ParticleCurve({{0.0f, 1.0f}, {1.0f, 0.0f}});
    emberSettings.blend = Engine::Render::BlendMode::Additive;
    emberSettings.sortingOrder = SORTING + 2;
    sparks->AddComponent<ParticleSystem>(emberSettings)->SetSprite("player/spark", "explosion embers");
    return system;
}

Pool::ObjectTemplate FireballProjectile()
{
    return Pool::ObjectTemplate("Fireball Projectile", [](Transform* parent) {
        GameObject* root = ProjectileRoot("Fireball Projectile", parent);
        auto* fireball = root->AddComponent<FireballProjectileBehavior>();
        // The collider sits on the root, where the body is, and the behavior keeps a pointer to
        // it.
        fireball->fireballCollider = Trigger(root, 0.22f);
        GameObject* visuals = Child("Visuals", root);
        Sprite(visuals, "abilities/ranged/fireball", {0.5f, 0.72f});
        Trail(visuals, 0.3f, 0.22f, Color(1.0f, 0.55f, 0.12f, 0.8f));
        fireball->visuals = visuals;
        // The blast hangs from the root and not from the visuals, so hiding the flying fireball
        // does not hide its explosion.
        fireball->explosionParticle =
            Explosion(root, "abilities/ranged/fire_blast", Color(1.0f, 0.95f, 0.55f), Color(1.0f, 0.45f, 0.1f), 18,
                      1.0f);
        return root;
    });
}

// The meteor uses a plain root with no body, collider or projectile layer, so it produces no
// trigger contacts; its damage is dealt by radius when it explodes.
Pool::ObjectTemplate MeteorProjectile()
{
    return Pool::ObjectTemplate("Meteor Projectile", [](Transform* parent) {
        GameObject* root = Root("Meteor Projectile", parent);
        auto* meteor = root->AddComponent<MeteorProjectileBehavior>();
        // Fast enough that a rock from beyond the view lands within a second.
        meteor->speed = 16.0f;
        GameObject* visuals = Child("Visuals", root);
        // Comes down from the upper right.
        visuals->GetTransform()->SetLocalRotation(-25.0f);
        // The rock is a child of the tilted visuals, so its picture and trail take on the angle of
        // the fall.
        GameObject* rock = Child("Rock", visuals);
        Sprite(rock, "abilities/ranged/meteor", {1.0f, 1.5f});
        Trail(rock, 0.7f, 0.25f, Color(1.0f, 0.5f, 0.15f, 0.75f));
        meteor->visuals = visuals;
        // The marker hangs from the root instead, so it is not tilted with the rock and can stay
        // at the landing point while the visuals move.
        GameObject* marker = Child("Impact Marker", root);
        Sprite(marker, "abilities/ranged/meteor_marker", {1.6f, 1.6f}, MARKER_SORTING_ORDER);
        meteor->impactMarker = marker->GetTransform();
        // The 1.3 sizes only the particles. The radius that hurts is the behavior's
        // ExplosionRadius, which the ability sets.
        meteor->explosionParticle = Explosion(root, "abilities/ranged/meteor_blast", Color(1.0f, 0.9f, 0.5f),
                                              Color(0.95f, 0.3f, 0.08f), 30, 1.3f);
        return root;
    });
}

Pool::ObjectTemplate BoomerangProjectile()
{
    return Pool::ObjectTemplate("Boomerang Projectile", [](Transform* parent) {
        GameObject* root = ProjectileRoot("Boomerang Projectile", parent);
        Trigger(root, 0.32f);
        auto* boomerang = root->AddComponent<BoomerangProjectileBehavior>();
        // Out fast, a hang at the far end, back fast.
        boomerang->trajectory = [](float t) { return std::sin(t * Engine::Core::Mathf::PI); };
        // Only this child spins, so the root's rotation and its round trigger are left alone. The
        // trajectory above gives 0 at t = 0, about 0.71 at 0.25, 1 at 0.5 and 0 again at 1, which
        // brings the boomerang back to its start.
        GameObject* spin = Child("Spinning Part", root);
        Sprite(spin, "abilities/ranged/boomerang", {0.8f, 0.8f});
        boomerang->spinningPart = spin->GetTransform();
        return root;
    });
}

Pool::ObjectTemplate FlyingDaggerProjectile()
{
    return Pool::ObjectTemplate("Flying Dagger Projectile", [](Transform* parent) {
        // ProjectileRoot is not used because it would add a kinematic body, and the dagger needs a
        // dynamic one that responds to velocity and drag. The layer therefore has to be set by
        // hand.
        GameObject* root = Root("Flying Dagger Projectile", parent);
        root->SetLayer(ProjectileTemplates::PLAYER_PROJECTILE_LAYER);
        auto* body = root->AddComponent<Engine::Physics2D::Rigidbody2D>();
        body->SetBodyType(Engine::Physics2D::RigidbodyType2D::Dynamic);
        body->SetDrag(0.2f);
        body->SetMass(1.0f);
        Trigger(root, 0.2f);
        auto* dagger = root->AddComponent<FlyingDaggerProjectileBehavior>();
        dagger->rigidBody = body;
        dagger->fallAcceleration = 10.0f;
        GameObject* blade = Child("Blade", root);
        Sprite(blade, "abilities/ranged/flying_dagger", {0.46f, 1.0f});
        // The blade is separate from the body, so the picture can be turned without turning the
        // physics object.
        dagger->blade = blade->GetTransform();
        return root;
    });
}

// Passes through the crowd, so one volley cuts a cross through it.
SimpleProjectileLook TwinDaggerLook()
{
    SimpleProjectileLook look;
    look.sprite = "abilities/ranged/twin_dagger";
    look.size = {0.42f, 0.92f};
    // At these values a dagger covers about 9 * 0.9 = 8.1 units, unless the ability sets its own.
    look.speed = 9.0f;
    look.lifetime = 0.9f;
    look.colliderRadius = 0.22f;
    look.selfDestructOnHit = false;
    look.trailWidth = 0.18f;
    look.trailTime = 0.14f;
    look.trailColor = Color(1.0f, 0.85f, 0.45f, 0.8f);
    return look;
}

Pool::ObjectTemplate TwinDaggerProjectile()
{
    return Pool::ObjectTemplate("Twin Dagger Projectile", [](Transform* parent) {
        // The shared builder returns a component, while a template must return the object that
        // carries it.
        return ProjectileTemplates::BuildSimpleProjectile(parent, TwinDaggerLook())->GetGameObject();
    });
}

Pool::ObjectTemplate RecoilerProjectile()
{
    return Pool::ObjectTemplate("Recoiler Projectile", [](Transform* parent) {
        GameObject* root = ProjectileRoot("Recoiler Projectile", parent);
        // The trigger reaches 0.42 from the centre and the sprite 0.525, so the outer rim of the
        // blade does not hit.
        Trigger(root, 0.42f);
        auto* recoiler = root->AddComponent<RecoilerProjectileBehavior>();
        GameObject* spin = Child("Spinning Part", root);
        Sprite(spin, "abilities/ranged/recoiler", {1.05f, 1.05f});
        Trail(root, 0.4f, 0.2f, Color(1.0f, 0.72f, 0.25f, 0.6f));
        recoiler->spinningPart = spin->GetTransform();
        return root;
    });
}

// Shared by the ice shard and the silver stake, which differ only in name, sprite, size and trail
// colour; both run IceShardProjectileBehavior.
Pool::ObjectTemplate ShardProjectile(const char* name, const char* sprite, Vector2 size, Color trail)
{
    // The builder runs long after this call returns, so everything is captured by value. For name
    // and sprite that copies only the pointer: pass string literals or other text that outlives
    // the template.
    return Pool::ObjectTemplate(name, [name, sprite, size, trail](Transform* parent) {
        GameObject* root = ProjectileRoot(name, parent);
        auto* box = root->AddComponent<Engine::Physics2D::BoxCollider2D>();
        box->SetIsTrigger(true);
        // The box is smaller than the sprite so that its tapering edges do not hit: 0.42 by 0.98
        // becomes about 0.29 by 0.78.
        box->SetSize({size.x * 0.7f, size.y * 0.8f});
        auto* shard = root->AddComponent<IceShardProjectileBehavior>();
        shard->boxCollider = box;
        Sprite(Child("Sprite", root), sprite, size);
        Trail(root, size.x * 0.6f, 0.18f, trail);
        return root;
    });
}

// The projectile argument is a plain function pointer, so a lambda passed here must not capture
// anything. The name is kept as a pointer too and must stay valid as long as the registration.
template <class TBehavior>
void RegisterAbility(const char* name, Pool::ObjectTemplate (*projectile)())
{
    Engine::Core::Templates::Register(name, [name, projectile](Transform* parent) {
        GameObject* root = Root(name, parent);
        // The projectile template is assigned while the ability object is being built, because the
        // first SetAbilityLevel creates the pool from it and later levels keep that pool.
        root->AddComponent<TBehavior>()->projectileTemplate = projectile();
        return root;
    });
}

} // namespace

// Each line pairs a behavior with its own projectile, and the types do not check this: every
// behavior accepts any ObjectTemplate, so a mismatch would still compile.
void RangedAbilityTemplates::Register()
{
    RegisterAbility<FireballAbilityBehavior>(FIREBALL, FireballProjectile);
    RegisterAbility<MeteorAbilityBehavior>(METEOR, MeteorProjectile);
    RegisterAbility<BoomerangAbilityBehavior>(BOOMERANG, BoomerangProjectile);
    RegisterAbility<FlyingDaggerAbilityBehavior>(FLYING_DAGGER, FlyingDaggerProjectile);
    RegisterAbility<TwinDaggerAbilityBehavior>(TWIN_DAGGER, TwinDaggerProjectile);
    RegisterAbility<RecoilerAbilityBehavior>(RECOILER, RecoilerProjectile);
    // ShardProjectile takes arguments, so a captureless lambda wraps it to fit the function
    // pointer.
    RegisterAbility<IceShardAbilityBehavior>(ICE_SHARD, [] {
        return ShardProjectile("Ice Shard Projectile", "abilities/ranged/ice_shard", {0.42f, 0.98f},
                               Color(1.0f, 0.9f, 0.6f, 0.7f));
    });
    RegisterAbility<SilverStakesAbilityBehavior>(SILVER_STAKES, [] {
        return ShardProjectile("Silver Stake Projectile", "abilities/ranged/silver_stake", {0.52f, 1.2f},
                               Color(1.0f, 0.85f, 0.5f, 0.75f));
    });
}

} // namespace Fernhollow::Abilities
