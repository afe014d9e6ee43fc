/*
 * Drops rocks onto random points of the view and damages the enemies within a radius of each
 * impact. The ability's loop takes a pooled rock, gives it the level's values, lists it as live
 * and starts it towards a chosen point. A position tween brings it down, and the end of that tween
 * sets off the explosion, which deals its damage at once. After a short linger, a second timer
 * switches the rock off and raises the end event that unlists it.
 */
#include "game/abilities/ranged/MeteorAbility.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "game/abilities/projectiles/ProjectileBehavior.h"
#include "game/abilities/ranged/RangedParts.h"
#include "game/easing/EasingExtensions.h"
#include "game/easing/EasingManager.h"
#include "game/gameplay/player/CameraManager.h"

#include <cmath>
#include <vector>

namespace Fernhollow::Abilities {

using Easing::EasingExtensions;
using Engine::Core::Color;
using Engine::Core::GameObject;
using Engine::Core::Transform;
using Engine::Core::Vector2;
using Engine::Core::Vector3;

void MeteorProjectileBehavior::Init(Vector2 impactPosition)
{
    impact = impactPosition;
    exploded = false;
    float angle = 0.0f;
    if (visuals != nullptr) {
        visuals->SetActive(true);
        angle = visuals->GetTransform()->Rotation();
    }
    // The rock flies along its own tilt: -25 degrees becomes 65 here, so it starts in the
    // direction of about (0.42, 0.91) from the impact, up and to the right.
    const float radians = (angle + 90.0f) * Engine::Core::Mathf::DEG_TO_RAD;
    const Vector2 from{std::cos(radians), std::sin(radians)};
    const Vector2 start = impact + from * (Gameplay::CameraManager::HalfHeight() * START_HALF_HEIGHTS);
    // A tween or linger timer left from an earlier use would otherwise move the rock or switch it
    // off in mid-flight.
    StopTimers();
    GetTransform()->SetPosition({start.x, start.y, 0.0f});
    // The time follows from the distance: 12 units at a speed of 16 take 0.75 seconds. A speed of
    // 0 gives a duration of 0 instead of a division by zero.
    const float duration = speed > 0.0f ? (impact - start).Magnitude() / speed : 0.0f;
    movement = EasingExtensions::DoPosition(GetTransform(), Vector3(impact.x, impact.y, 0.0f), duration);
    auto self = SelfRef<MeteorProjectileBehavior>();
    if (movement) {
        movement->SetOnFinish([self] {
            if (self) {
                self->Explode();
            }
        });
    }
    LateUpdate();
    if (Audio::IAudioManager* audio = GameController::AudioManager()) {
        audio->PlaySound(METEOR_LAUNCH_HASH, 1.0f, 1.0f);
    }
}

void MeteorProjectileBehavior::LateUpdate()
{
    // The marker waits on the ground while the rock comes down.
    if (impactMarker != nullptr) {
        // The marker is a child of the falling root and would move with it, so its world position
        // is put back after each frame's movement.
        impactMarker->SetPosition({impact.x, impact.y, 0.0f});
        impactMarker->GetGameObject()->SetActive(!exploded);
    }
}

void MeteorProjectileBehavior::Explode()
{
    exploded = true;
    if (visuals != nullptr) {
        visuals->SetActive(false);
    }
    LateUpdate();
    if (Enemy::EnemiesSpawner* spawner = StageController::EnemiesSpawner()) {
        static std::vector<Enemy::EnemyBehavior*> hit;
        hit.clear();
        spawner->GetEnemiesInRadius(impact, ExplosionRadius, hit);
        const auto* player = Gameplay::PlayerBehavior::Player();
        const float damage = DamageMultiplier * (player != nullptr ? player->Damage() : 0.0f);
        // The static buffer is shared by all meteors. The loop runs over a copy, which stays valid
        // if dealing damage leads to another explosion that refills the buffer.
        const std::vector<Enemy::EnemyBehavior*> targets = hit;
        for (Enemy::EnemyBehavior* enemy : targets) {
            ProjectileBehavior::DealDamage(*enemy, damage, Source);
        }
    }
    if (explosionParticle != nullptr) {
        explosionParticle->Play();
    }
    if (Audio::IAudioManager* audio = GameController::AudioManager()) {
        audio->PlaySound(METEOR_IMPACT_HASH, 1.0f, 1.0f);
    }
    auto self = SelfRef<MeteorProjectileBehavior>();
    // The root stays active for the linger so that the blast can still be seen. The event comes
    // last, once the rock is switched off and its visuals are restored.
    disableTimer = Easing::EasingManager::DoAfter(LINGER_SECONDS, [self] {
        if (self) {
            self->GetGameObject()->SetActive(false);
            if (self->visuals != nullptr) {
                self->visuals->SetActive(true);
            }
            self->onFinished.Invoke(self.Get());
        }
    });
}

// Ends a fall or linger at once, with no blast, damage or onFinished. The visuals are switched
// back on because Explode may have hidden them.
void MeteorProjectileBehavior::Clear()
{
    StopTimers();
    GetGameObject()->SetActive(false);
    if (visuals != nullptr) {
        visuals->SetActive(true);
    }
}

void MeteorProjectileBehavior::StopTimers()
{
    EasingExtensions::StopIfExists(movement);
    EasingExtensions::StopIfExists(disableTimer);
    movement.reset();
    disableTimer.reset();
}

void MeteorProjectileBehavior::OnDestroy() { StopTimers(); }

Vector2 MeteorAbilityBehavior::ImpactPoint(Vector2 player)
{
    Vector2 point = player;
    int draws = 0;
    // The search starts at the player, at distance 0, so a point is drawn before one is accepted.
    // After MAX_DRAWS the last point is used even if it is too close, which keeps the loop finite.
    while ((point - player).Magnitude() < MIN_PLAYER_DISTANCE && draws < MAX_DRAWS) {
        point = Gameplay::CameraManager::GetPointInsideCamera(0.0f);
        ++draws;
    }
    return point;
}

Engine::Routines::Routine MeteorAbilityBehavior::Fire()
{
    while (true) {
        const int count = Level().projectilesCount;
        for (int i = 0; i < count; ++i) {
            Launch();
            co_await Engine::Routines::Seconds{Level().timeBetweenProjectiles};
        }
        const MeteorAbilityLevel& level = Level();
        // The gaps are part of the cooldown: at a multiplier of 1, 4 rocks 0.2 seconds apart use
        // 0.8 of a 3-second cooldown and leave 2.2 to wait.
        co_await Engine::Routines::Seconds{level.abilityCooldown * PlayerMultipliers::Now().cooldown -
                                           level.timeBetweenProjectiles * static_cast<float>(count)};
    }
}

void MeteorAbilityBehavior::Launch()
{
    MeteorProjectileBehavior* meteor = Take();
    if (meteor == nullptr) {
        return;
    }
    const Vector2 center = Gameplay::PlayerBehavior::CenterPosition();
    meteor->GetTransform()->SetPosition({center.x, center.y, 0.0f});
    meteor->DamageMultiplier = Level().damage;
    meteor->ExplosionRadius = Level().explosionRadius;
    meteor->Source = GetAbilityType();
    live.Add(meteor, meteor->onFinished);
    meteor->Init(ImpactPoint(center));
}

void MeteorAbilityBehavior::BuildParts()
{
    projectileTemplate = Pool::ObjectTemplate("Meteor Projectile", [](Transform* parent) {
        GameObject* root = RangedParts::Root("Meteor Projectile", parent);
        // No collider or body is added here, because hits come from the radius query in Explode.
        auto* meteor = root->AddComponent<MeteorProjectileBehavior>();
        // Fast enough that a rock from beyond the view lands within a second.
        meteor->speed = 16.0f;
        GameObject* visuals = RangedParts::Child("Visuals", root);
        // Comes down from the upper right.
        visuals->GetTransform()->SetLocalRotation(-25.0f);
        GameObject* rock = RangedParts::Child("Rock", visuals);
        RangedParts::Sprite(rock, "abilities/ranged/meteor", {1.0f, 1.5f});
        RangedParts::Trail(rock, 0.7f, 0.25f, Color(1.0f, 0.5f, 0.15f, 0.75f));
        meteor->visuals = visuals;
        // Placed under the root rather than under Visuals, so the tilt of the rock does not turn
        // it.
        GameObject* marker = RangedParts::Child("Impact Marker", root);
        RangedParts::Sprite(marker, "abilities/ranged/meteor_marker", {1.6f, 1.6f}, RangedParts::MARKER_SORTING_ORDER);
        meteor->impactMarker = marker->GetTransform();
        meteor->explosionParticle = RangedParts::Explosion(
            root, "abilities/ranged/meteor_blast", Color(1.0f, 0.9f, 0.5f), Color(0.95f, 0.3f, 0.08f), 30, 1.3f);
        return root;
    });
}

} // namespace Fernhollow::Abilities
