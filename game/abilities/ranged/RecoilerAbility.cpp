/*
 * Throws pairs of spinning blades that spiral outwards from the character's position at launch.
 * Fire takes two blades from the pool per cooldown, SpawnProjectile copies the level's values into
 * each, and Spawn starts the Move routine that steers it. When its time is up, a blade deactivates
 * itself and raises onRecoilerFinished; Disable ends it early without that event.
 */
#include "game/abilities/ranged/RecoilerAbility.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/time/Clock.h"
#include "game/abilities/ranged/RangedParts.h"

#include <algorithm>
#include <cmath>

namespace Fernhollow::Abilities {

using Engine::Core::Color;
using Engine::Core::GameObject;
using Engine::Core::Transform;
using Engine::Core::Vector2;
using Engine::Core::Vector3;

void RecoilerProjectileBehavior::Spawn(float startingAngle)
{
    ProjectileBehavior::Init();
    GetTransform()->SetLocalScale(Vector3::One() * (Size * PlayerMultipliers::Now().size));
    KickBack = false;
    // Blades are reused, so a Move left from an earlier flight is stopped first; otherwise two
    // routines would both set the position.
    if (movement) {
        StopRoutine(movement);
    }
    movement = StartRoutine(Move(startingAngle));
}

Engine::Routines::Routine RecoilerProjectileBehavior::Move(float startingAngle)
{
    // Duration and size are fixed at launch, while projectile speed is read again each frame. The
    // start point is fixed too, so the spiral does not follow the character.
    const PlayerMultipliers m = PlayerMultipliers::Now();
    float t = 0.0f;
    const float duration = ProjectileLifetime * m.duration;
    const Vector2 start = GetTransform()->Position().XY();
    const float distance = ProjectileTravelDistance * m.size;
    float r = 0.0f;
    while (true) {
        co_await Engine::Routines::NextFrame{};
        const float dt = Engine::Time::Clock::DeltaTime();
        t += dt;
        const float angle = startingAngle + t * AngularSpeed * PlayerMultipliers::Now().projectileSpeed;
        // The extra 90 degrees makes angle 0 point up and 180 point down.
        const float radians = (angle + 90.0f) * Engine::Core::Mathf::DEG_TO_RAD;
        // This is 1 when the blade is straight above or below the start and 0 when it is level
        // with it, so the radius grows at full rate vertically and half rate sideways. With
        // distance 4 and duration 2 that is 2 and 1 units per second, a spiral taller than it is
        // wide.
        const float heading = std::min(std::fabs(std::cos(angle * Engine::Core::Mathf::DEG_TO_RAD)), 1.0f);
        r += dt * (duration > 0.0f ? distance / duration : 0.0f) * (0.5f + 0.5f * heading);
        const Vector2 p = start + Vector2{std::cos(radians), std::sin(radians)} * r;
        GetTransform()->SetPosition({p.x, p.y, 0.0f});
        if (spinningPart != nullptr) {
            spinningPart->SetLocalRotation(spinningPart->LocalRotation() - spinSpeed * dt);
        }
        if (t >= duration) {
            // Cleared before the event, because a listener may launch this blade again and the new
            // handle must not be wiped.
            movement = {};
            GetGameObject()->SetActive(false);
            onRecoilerFinished.Invoke(this);
            co_return;
        }
    }
}

void RecoilerProjectileBehavior::Disable()
{
    if (movement) {
        StopRoutine(movement);
    }
    movement = {};
    GetGameObject()->SetActive(false);
}

Engine::Routines::Routine RecoilerAbilityBehavior::Fire()
{
    while (true) {
        // The pair starts on opposite sides, up and down. Launching comes before the wait, so a
        // new level does not begin with a cooldown.
        SpawnProjectile(0.0f);
        SpawnProjectile(180.0f);
        PlaySound(RECOILER_LAUNCH_HASH);
        co_await Engine::Routines::Seconds{Level().abilityCooldown * PlayerMultipliers::Now().cooldown};
    }
}

void RecoilerAbilityBehavior::SpawnProjectile(float startingAngle)
{
    RecoilerProjectileBehavior* blade = Take();
    // With no free blade this one is skipped, and the other of the pair may still fly.
    if (blade == nullptr) {
        return;
    }
    const Vector2 center = Gameplay::PlayerBehavior::CenterPosition();
    blade->GetTransform()->SetPosition({center.x, center.y, 0.0f});
    const RecoilerAbilityLevel& level = Level();
    blade->DamageMultiplier = level.damage;
    blade->Source = GetAbilityType();
    blade->ProjectileLifetime = level.projectileLifetime;
    blade->ProjectileTravelDistance = level.projectileTravelDistance;
    blade->Size = level.projectileSize;
    blade->AngularSpeed = level.angularSpeed;
    // Position, values and the finish event must be in place before Spawn, which uses Size at once
    // and starts the routine that reads the rest.
    live.Add(blade, blade->onRecoilerFinished);
    blade->Spawn(startingAngle);
}

// Must run before the first SetAbilityLevel, which creates the pool from this template.
void RecoilerAbilityBehavior::BuildParts()
{
    projectileTemplate = Pool::ObjectTemplate("Recoiler Projectile", [](Transform* parent) {
        GameObject* root = RangedParts::ProjectileRoot("Recoiler Projectile", parent);
        RangedParts::Trigger(root, 0.42f);
        auto* recoiler = root->AddComponent<RecoilerProjectileBehavior>();
        GameObject* spin = RangedParts::Child("Spinning Part", root);
        RangedParts::Sprite(spin, "abilities/ranged/recoiler", {1.05f, 1.05f});
        RangedParts::Trail(root, 0.4f, 0.2f, Color(1.0f, 0.72f, 0.25f, 0.6f));
        recoiler->spinningPart = spin->GetTransform();
        return root;
    });
}

} // namespace Fernhollow::Abilities
