/*
 * Throws bursts of boomerangs that travel out and return on a single position tween. Fire loops
 * over burst and cooldown, and Throw takes a projectile, places it, copies the level's values onto
 * it and calls Spawn. Spawn reads the position and those values, so they must be set first. When
 * the tween finishes, the boomerang deactivates itself and raises onBoomerangFinished.
 */
#include "game/abilities/ranged/BoomerangAbility.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/time/Clock.h"
#include "game/abilities/ranged/RangedParts.h"
#include "game/easing/EasingExtensions.h"

namespace Fernhollow::Abilities {

using Easing::EasingExtensions;
using Engine::Core::Color;
using Engine::Core::GameObject;
using Engine::Core::Transform;
using Engine::Core::Vector2;
using Engine::Core::Vector3;

void BoomerangProjectileBehavior::Spawn(Vector2 direction)
{
    ProjectileBehavior::Init();
    const PlayerMultipliers m = PlayerMultipliers::Now();
    Engine::Core::Transform* t = GetTransform();
    t->SetLocalScale(Vector3::One() * (Size * m.size));
    // A reused boomerang may still hold a tween, which would fight the new one over the position.
    EasingExtensions::StopIfExists(movement);
    // Size and duration stretch the reach, while projectile speed shortens the time: distance 4
    // with size 1.5 and duration 1 reaches 6 units, and lifetime 1.5 at speed 1.5 takes 1 s.
    const Vector2 reach = direction * (ProjectileTravelDistance * m.size * m.duration);
    movement = EasingExtensions::DoPosition(t, t->Position() + Vector3(reach.x, reach.y, 0.0f),
                                            ProjectileLifetime / m.projectileSpeed);
    if (movement) {
        if (trajectory) {
            movement->SetEasingCurve(trajectory);
        }
        auto self = SelfRef<BoomerangProjectileBehavior>();
        // The callback holds a checked self reference, so it does nothing if the boomerang is
        // gone.
        movement->SetOnFinish([self] {
            if (self) {
                self->GetGameObject()->SetActive(false);
                self->onBoomerangFinished.Invoke(self.Get());
            }
        });
    }
    // Reset on each throw, so a value set before Spawn is lost.
    KickBack = false;
    if (Audio::IAudioManager* audio = GameController::AudioManager()) {
        audio->PlaySound(BOOMERANG_THROW_HASH, 1.0f, 1.0f);
    }
}

void BoomerangProjectileBehavior::Disable()
{
    EasingExtensions::StopIfExists(movement);
    movement.reset();
    GetGameObject()->SetActive(false);
}

void BoomerangProjectileBehavior::Update()
{
    // At 900 degrees per second a 0.02 s frame turns the sprite 18 degrees; the root is not
    // rotated.
    if (spinningPart != nullptr) {
        spinningPart->SetLocalRotation(spinningPart->LocalRotation() + spinSpeed * Engine::Time::Clock::DeltaTime());
    }
}

void BoomerangProjectileBehavior::OnDestroy() { EasingExtensions::StopIfExists(movement); }

Engine::Routines::Routine BoomerangAbilityBehavior::Fire()
{
    while (true) {
        // The count is fixed for the burst, but Level is read again for each wait, so a level
        // change can alter the spacing midway.
        const int count = Level().projectileCount;
        for (int i = 0; i < count; ++i) {
            Throw();
            co_await Engine::Routines::Seconds{Level().timeBetweenProjectiles};
        }
        const BoomerangAbilityLevel& level = Level();
        // The burst's own waits are taken off, so the cooldown runs from burst start to burst
        // start: 2 s with three throws 0.2 s apart leaves 1.4 s.
        co_await Engine::Routines::Seconds{level.abilityCooldown * PlayerMultipliers::Now().cooldown -
                                           level.timeBetweenProjectiles * static_cast<float>(count)};
    }
}

void BoomerangAbilityBehavior::Throw()
{
    BoomerangProjectileBehavior* boomerang = Take();
    if (boomerang == nullptr) {
        return;
    }
    const Vector2 center = Gameplay::PlayerBehavior::CenterPosition();
    boomerang->GetTransform()->SetPosition({center.x, center.y, 0.0f});
    const Vector2 d = AimFrom(center);
    const BoomerangAbilityLevel& level = Level();
    boomerang->DamageMultiplier = level.damage;
    boomerang->Source = GetAbilityType();
    boomerang->ProjectileLifetime = level.projectileLifetime;
    boomerang->ProjectileTravelDistance = level.projectileTravelDistance;
    boomerang->Size = level.projectileSize;
    // Registered with its finish event before Spawn starts the flight that raises it.
    live.Add(boomerang, boomerang->onBoomerangFinished);
    boomerang->Spawn(d);
}

void BoomerangAbilityBehavior::BuildParts()
{
    projectileTemplate = Pool::ObjectTemplate("Boomerang Projectile", [](Transform* parent) {
        GameObject* root = RangedParts::ProjectileRoot("Boomerang Projectile", parent);
        RangedParts::Trigger(root, 0.32f);
        auto* boomerang = root->AddComponent<BoomerangProjectileBehavior>();
        // Out fast, a hang at the far end, back fast.
        boomerang->trajectory = [](float t) { return std::sin(t * Engine::Core::Mathf::PI); };
        GameObject* spin = RangedParts::Child("Spinning Part", root);
        RangedParts::Sprite(spin, "abilities/ranged/boomerang", {0.8f, 0.8f});
        boomerang->spinningPart = spin->GetTransform();
        return root;
    });
}

} // namespace Fernhollow::Abilities
