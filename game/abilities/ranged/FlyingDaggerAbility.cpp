/*
 * Throws bursts of daggers upwards from the player and flies each on an arc until its lifetime
 * runs out. The ability's loop takes a dagger from the pool, gives it the level's values and lists
 * it as live before launching it with an impulse. The physics body then carries the motion, with
 * the fall added on fixed steps and the blade turned on frame updates. When the lifetime timer
 * fires, it raises the end event, which unlists the dagger, and then switches the dagger off.
 */
#include "game/abilities/ranged/FlyingDaggerAbility.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/time/Clock.h"
#include "game/abilities/projectiles/ProjectileTemplates.h"
#include "game/abilities/ranged/RangedParts.h"
#include "game/easing/EasingExtensions.h"
#include "game/easing/EasingManager.h"

#include <cmath>

namespace Fernhollow::Abilities {

using Easing::EasingExtensions;
using Engine::Core::Color;
using Engine::Core::GameObject;
using Engine::Core::Transform;
using Engine::Core::Vector2;
using Engine::Core::Vector3;

// Restarts a dagger that may have flown before, so scale, rotation, velocity and timer are all set
// afresh. Size and ProjectileLifetime are read here and must be set before the call.
void FlyingDaggerProjectileBehavior::Spawn(Vector2 force)
{
    ProjectileBehavior::Init();
    const PlayerMultipliers m = PlayerMultipliers::Now();
    GetTransform()->SetLocalScale(Vector3::One() * (Size * m.size));
    KickBack = true;
    GetTransform()->SetRotation(0.0f);
    if (rigidBody != nullptr) {
        // Velocity left from an earlier flight would add to the impulse. With the template's mass
        // of 1, an impulse of 5 starts the dagger at 5 units per second.
        rigidBody->SetVelocity({});
        rigidBody->SetAngularVelocity(0.0f);
        rigidBody->AddForce(force, Engine::Physics2D::ForceMode2D::Impulse);
    }
    EasingExtensions::StopIfExists(lifetimeTimer);
    auto self = SelfRef<FlyingDaggerProjectileBehavior>();
    lifetimeTimer = Easing::EasingManager::DoAfter(ProjectileLifetime, [self] {
        if (self) {
            self->onFinished.Invoke(self.Get());
            // A handler of the event may have destroyed the dagger, so the reference is tested
            // again.
            if (self) {
                self->Disable();
            }
        }
    });
    Update();
    if (Audio::IAudioManager* audio = GameController::AudioManager()) {
        audio->PlaySound(FLYING_DAGGER_LAUNCH_HASH, 1.0f, 1.0f);
    }
}

// Does not raise onFinished: the lifetime timer raises it before calling this, and the ability's
// PutAway needs no event.
void FlyingDaggerProjectileBehavior::Disable()
{
    EasingExtensions::StopIfExists(lifetimeTimer);
    lifetimeTimer.reset();
    GetGameObject()->SetActive(false);
}

void FlyingDaggerProjectileBehavior::FixedUpdate()
{
    if (rigidBody != nullptr) {
        rigidBody->SetVelocity(rigidBody->Velocity() +
                               Vector2{0.0f, -fallAcceleration * Engine::Time::Clock::FixedDeltaTime()});
    }
}

void FlyingDaggerProjectileBehavior::Update()
{
    // The point leads: up on the way up, down as it falls.
    if (blade != nullptr && rigidBody != nullptr) {
        const Vector2 v = rigidBody->Velocity();
        if (v.SqrMagnitude() > 1e-6f) {
            // The blade points up at rotation 0, so a velocity of (0, 5), at 90 degrees, leaves it
            // unturned.
            blade->SetRotation(Engine::Core::Mathf::AngleDeg(v.x, v.y) - 90.0f);
        }
    }
}

void FlyingDaggerProjectileBehavior::OnDestroy() { EasingExtensions::StopIfExists(lifetimeTimer); }

Engine::Routines::Routine FlyingDaggerAbilityBehavior::Fire()
{
    while (true) {
        // Held for the whole burst, so the subtraction below uses the number of gaps really waited
        // even if the level changes meanwhile.
        const int count = Level().projectileCount;
        for (int i = 0; i < count; ++i) {
            Throw();
            co_await Engine::Routines::Seconds{Level().timeBetweenProjectiles};
        }
        const FlyingDaggerAbilityLevel& level = Level();
        // The gaps count towards the cooldown: with a multiplier of 1, a 2-second cooldown and one
        // dagger with a 0.1 gap leave 1.9 seconds to wait.
        co_await Engine::Routines::Seconds{level.abilityCooldown * PlayerMultipliers::Now().cooldown -
                                           level.timeBetweenProjectiles * static_cast<float>(count)};
    }
}

void FlyingDaggerAbilityBehavior::Throw()
{
    FlyingDaggerProjectileBehavior* dagger = Take();
    if (dagger == nullptr) {
        return;
    }
    const Vector2 center = Gameplay::PlayerBehavior::CenterPosition();
    dagger->GetTransform()->SetPosition({center.x, center.y, 0.0f});
    const FlyingDaggerAbilityLevel& level = Level();
    // A spread of 30 gives -15 to 15 degrees. An angle of 0 becomes 90 below and so (0, 1), while
    // 15 becomes 105 and leans left.
    const float angle = Engine::Core::Random::Range(-level.spread * 0.5f, level.spread * 0.5f);
    // The up axis turned by the angle about z.
    const float radians = (angle + 90.0f) * Engine::Core::Mathf::DEG_TO_RAD;
    const Vector2 d{std::cos(radians), std::sin(radians)};
    dagger->DamageMultiplier = level.damage;
    dagger->Source = GetAbilityType();
    dagger->ProjectileLifetime = level.projectileLifetime;
    dagger->Size = level.projectileSize;
    live.Add(dagger, dagger->onFinished);
    dagger->Spawn(d * (level.throwingForce * PlayerMultipliers::Now().projectileSpeed));
}

void FlyingDaggerAbilityBehavior::BuildParts()
{
    projectileTemplate = Pool::ObjectTemplate("Flying Dagger Projectile", [](Transform* parent) {
        GameObject* root = RangedParts::Root("Flying Dagger Projectile", parent);
        root->SetLayer(ProjectileTemplates::PLAYER_PROJECTILE_LAYER);
        auto* body = root->AddComponent<Engine::Physics2D::Rigidbody2D>();
        body->SetBodyType(Engine::Physics2D::RigidbodyType2D::Dynamic);
        body->SetDrag(0.2f);
        body->SetMass(1.0f);
        RangedParts::Trigger(root, 0.2f);
        auto* dagger = root->AddComponent<FlyingDaggerProjectileBehavior>();
        dagger->rigidBody = body;
        dagger->fallAcceleration = 10.0f;
        // The blade is a child so that it can turn without turning the root, which holds the body.
        GameObject* blade = RangedParts::Child("Blade", root);
        RangedParts::Sprite(blade, "abilities/ranged/flying_dagger", {0.46f, 1.0f});
        RangedParts::Trail(root, 0.16f, 0.16f, Color(1.0f, 0.86f, 0.5f, 0.75f));
        dagger->blade = blade->GetTransform();
        return root;
    });
}

} // namespace Fernhollow::Abilities
