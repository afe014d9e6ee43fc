/*
 * Launches bursts of fireballs that deal their damage through an explosion. Launch places and
 * turns a fireball, copies the level's values onto it and calls Init, which starts a position
 * tween along its up axis. Touching an enemy or finishing the tween both lead to Explode, and the
 * exploded flag lets the first one win. The object then stays active but hidden until a timer
 * deactivates it and raises onFinished. Init and Clear both stop the tween and timer, so nothing
 * from an earlier flight acts on a reused fireball.
 */
#include "game/abilities/ranged/FireballAbility.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/abilities/projectiles/ProjectileBehavior.h"
#include "game/abilities/ranged/RangedParts.h"
#include "game/easing/EasingExtensions.h"
#include "game/easing/EasingManager.h"

#include <vector>

namespace Fernhollow::Abilities {

using Easing::EasingExtensions;
using Engine::Core::Color;
using Engine::Core::GameObject;
using Engine::Core::Transform;
using Engine::Core::Vector2;
using Engine::Core::Vector3;

void FireballProjectileBehavior::Init()
{
    const PlayerMultipliers m = PlayerMultipliers::Now();
    Engine::Core::Transform* t = GetTransform();
    t->SetLocalScale(Vector3::One() * (Size * m.size));
    // A linger timer left from the last flight would otherwise deactivate this one in mid-air.
    StopTimers();
    exploded = false;
    const Vector2 up = t->Up();
    // Speed 5 for 2 s covers 10 units. A duration multiplier of 1.5 makes that 15 units in the
    // same 2 s, and a projectile speed of 2 halves the time but keeps the distance.
    const Vector3 target = t->Position() + Vector3(up.x, up.y, 0.0f) * (Speed * Lifetime * m.duration);
    auto self = SelfRef<FireballProjectileBehavior>();
    movement = EasingExtensions::DoPosition(t, target, Lifetime / m.projectileSpeed);
    if (movement) {
        movement->SetOnFinish([self] {
            if (self) {
                self->Explode();
            }
        });
    }
    if (visuals != nullptr) {
        visuals->SetActive(true);
    }
    if (fireballCollider != nullptr) {
        // Explode switched off the collider and visuals, so a relaunch has to bring both back.
        fireballCollider->SetEnabled(true);
    }
    if (Audio::IAudioManager* audio = GameController::AudioManager()) {
        audio->PlaySound(FIREBALL_LAUNCH_HASH, 1.0f, 1.0f);
    }
}

void FireballProjectileBehavior::OnTriggerEnter2D(Engine::Physics2D::Collider2D& other)
{
    // Contacts with anything but an enemy are ignored, and so are those after the explosion.
    if (exploded || other.GetGameObject()->GetComponent<Enemy::EnemyBehavior>() == nullptr) {
        return;
    }
    // The flight stops here so that the blast stays where the contact happened.
    EasingExtensions::StopIfExists(movement);
    Explode();
}

void FireballProjectileBehavior::Explode()
{
    if (exploded) {
        return;
    }
    // Set before any damage is dealt, so a repeated call during the blast returns at once.
    exploded = true;
    if (fireballCollider != nullptr) {
        // The root stays active while the explosion plays, so the collider has to go off
        // separately.
        fireballCollider->SetEnabled(false);
    }
    if (visuals != nullptr) {
        visuals->SetActive(false);
    }
    const Vector2 center = GetTransform()->Position().XY();
    if (Enemy::EnemiesSpawner* spawner = StageController::EnemiesSpawner()) {
        // One buffer is shared by all fireballs to reuse its storage, and is emptied so no target
        // carries over from the last blast.
        static std::vector<Enemy::EnemyBehavior*> hit;
        hit.clear();
        spawner->GetEnemiesInRadius(center, ExplosionRadius, hit);
        // Worked out once, so each target takes the same amount: player damage 10 with multiplier
        // 1.5 deals 15, and without a player it is 0.
        const float damage = DamageMultiplier *
            (Gameplay::PlayerBehavior::Player() != nullptr ? Gameplay::PlayerBehavior::Player()->Damage() : 0.0f);
        // A kill can hand an enemy back to its pool; the list is a copy.
        const std::vector<Enemy::EnemyBehavior*> targets = hit;
        for (Enemy::EnemyBehavior* enemy : targets) {
            ProjectileBehavior::DealDamage(*enemy, damage, Source);
        }
    }
    if (explosionParticle != nullptr) {
        explosionParticle->Play();
    }
    if (Audio::IAudioManager* audio = GameController::AudioManager()) {
        audio->PlaySound(FIREBALL_EXPLOSION_HASH, 1.0f, 1.0f);
    }
    auto self = SelfRef<FireballProjectileBehavior>();
    // The timer is kept in a member so that StopTimers can cancel it; the object is deactivated
    // before listeners hear of it.
    disableTimer = Easing::EasingManager::DoAfter(LINGER_SECONDS, [self] {
        if (self) {
            self->GetGameObject()->SetActive(false);
            self->onFinished.Invoke(self.Get());
        }
    });
}

void FireballProjectileBehavior::Clear()
{
    // The exploded flag is not touched here, so HasExploded keeps its answer until the next Init.
    StopTimers();
    GetGameObject()->SetActive(false);
    if (visuals != nullptr) {
        visuals->SetActive(true);
    }
    if (fireballCollider != nullptr) {
        fireballCollider->SetEnabled(true);
    }
}

void FireballProjectileBehavior::StopTimers()
{
    EasingExtensions::StopIfExists(movement);
    EasingExtensions::StopIfExists(disableTimer);
    movement.reset();
    disableTimer.reset();
}

// Stops the tween and timer from outliving the component they act on.
void FireballProjectileBehavior::OnDestroy() { StopTimers(); }

Engine::Routines::Routine FireballAbilityBehavior::Fire()
{
    while (true) {
        const int count = Level().projectilesCount;
        for (int i = 0; i < count; ++i) {
            Launch();
            co_await Engine::Routines::Seconds{Level().timeBetweenFireballs};
        }
        const FireballAbilityLevel& level = Level();
        // With cooldown 2, multiplier 0.8 and three shots 0.2 s apart, 1.6 - 0.6 leaves 1 s to
        // wait.
        co_await Engine::Routines::Seconds{level.abilityCooldown * PlayerMultipliers::Now().cooldown -
                                           level.timeBetweenFireballs * static_cast<float>(count)};
    }
}

void FireballAbilityBehavior::Launch()
{
    FireballProjectileBehavior* fireball = Take();
    // With no projectile to take, this shot is skipped while Fire still waits out its interval.
    if (fireball == nullptr) {
        return;
    }
    const Vector2 center = Gameplay::PlayerBehavior::CenterPosition();
    fireball->GetTransform()->SetPosition({center.x, center.y, 0.0f});
    const Vector2 d = AimFrom(center);
    // The rotation must be set before Init, which takes the flight direction from the up axis;
    // aiming straight up gives 90 - 90 = 0.
    fireball->GetTransform()->SetRotation(Engine::Core::Mathf::AngleDeg(d.x, d.y) - 90.0f);
    const FireballAbilityLevel& level = Level();
    // Init reads Lifetime, Speed and Size at once, while damage, radius and source are read when
    // it explodes.
    fireball->DamageMultiplier = level.damage;
    fireball->Lifetime = level.fireballLifetime;
    fireball->Speed = level.speed;
    fireball->Size = level.projectileSize;
    fireball->ExplosionRadius = level.explosionRadius;
    fireball->Source = GetAbilityType();
    live.Add(fireball, fireball->onFinished);
    fireball->Init();
}

void FireballAbilityBehavior::BuildParts()
{
    projectileTemplate = Pool::ObjectTemplate("Fireball Projectile", [](Transform* parent) {
        GameObject* root = RangedParts::ProjectileRoot("Fireball Projectile", parent);
        auto* fireball = root->AddComponent<FireballProjectileBehavior>();
        fireball->fireballCollider = RangedParts::Trigger(root, 0.22f);
        GameObject* visuals = RangedParts::Child("Visuals", root);
        RangedParts::Sprite(visuals, "abilities/ranged/fireball", {0.5f, 0.72f});
        // The trail sits on the visuals object, so Explode hides it together with the sprite.
        RangedParts::Trail(visuals, 0.3f, 0.22f, Color(1.0f, 0.55f, 0.12f, 0.8f));
        fireball->visuals = visuals;
        // Built on the root rather than on the visuals, so the blast still shows once those are
        // hidden.
        fireball->explosionParticle = RangedParts::Explosion(
            root, "abilities/ranged/fire_blast", Color(1.0f, 0.95f, 0.55f), Color(1.0f, 0.45f, 0.1f), 18, 1.0f);
        return root;
    });
}

} // namespace Fernhollow::Abilities
