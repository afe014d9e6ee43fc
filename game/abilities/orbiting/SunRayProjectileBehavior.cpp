/*
 * Runs a beam that sticks to one enemy and deals damage in ticks until its lifetime ends. Spawn
 * either locks onto the given enemy at once or parks the ray near the player to wait; Update then
 * follows the locked target, looks for one while waiting, burns and finally retires the ray. When
 * the target dies, its event leads to OnTargetDied, which slides the ray to the closest living
 * enemy or goes back to waiting. The target, its death subscription and the lock flag must change
 * together, so Follow and Unfollow handle the subscription.
 */
#include "game/abilities/orbiting/SunRayProjectileBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/time/Clock.h"
#include "game/abilities/orbiting/OrbitingParts.h"
#include "game/abilities/projectiles/ProjectileBehavior.h"
#include "game/easing/EasingExtensions.h"
#include "game/gameplay/enemies/EnemiesSpawner.h"
#include "game/gameplay/enemies/EnemyBehavior.h"
#include "game/gameplay/player/PlayerBehavior.h"
#include "game/run/StageController.h"

#include <cmath>

namespace Fernhollow::Abilities {

using Easing::EasingExtensions;
using Enemy::EnemyBehavior;
using Engine::Core::Vector3;
using Engine::Time::Clock;
using Gameplay::PlayerBehavior;

namespace {

EnemyBehavior* ClosestEnemy(Engine::Core::Vector2 point)
{
    Enemy::EnemiesSpawner* spawner = StageController::EnemiesSpawner();
    return spawner != nullptr ? spawner->GetClosestEnemy(point) : nullptr;
}

// Without a player this gives 0, so burn amounts come out as zero.
float PlayerDamage()
{
    const PlayerBehavior* player = PlayerBehavior::Player();
    return player != nullptr ? player->Damage() : 0.0f;
}

} // namespace

Pool::ObjectTemplate SunRayProjectileBehavior::Template()
{
    return Pool::ObjectTemplate("Sun Ray", [](Engine::Core::Transform* parent) {
        Engine::Core::GameObject* root = OrbitingParts::Root("Sun Ray", parent);
        auto* ray = root->AddComponent<SunRayProjectileBehavior>();
        Engine::Core::GameObject* spot = OrbitingParts::Child("Burn Spot", root);
        OrbitingParts::Sprite(spot, "abilities/orbiting/sun_spot", {1.0f, 1.0f}, OrbitingParts::GROUND_GLOW_ORDER);
        ray->burnSpot = spot->GetTransform();
        Engine::Core::GameObject* beam = OrbitingParts::Child("Beam", root);
        beam->GetTransform()->SetLocalPosition({0.0f, 1.1f, 0.0f});
        OrbitingParts::Sprite(beam, "abilities/orbiting/sun_ray", {0.9f, 2.6f});
        return root;
    });
}

bool SunRayProjectileBehavior::IsMoving() const { return EasingExtensions::ExistsAndActive(moveTween); }

void SunRayProjectileBehavior::Spawn(EnemyBehavior* newTarget)
{
    // A reused ray may still hold a subscription or a running slide from its previous use; both
    // must go before a new target is set.
    Unfollow();
    StopMove();
    waiting = false;
    if (newTarget != nullptr) {
        GetTransform()->SetPosition(newTarget->GetTransform()->Position());
        isTargetLocked = true;
        Follow(newTarget);
    } else {
        isTargetLocked = false;
        const PlayerBehavior* player = PlayerBehavior::Player();
        const Vector3 origin = player != nullptr ? player->GetTransform()->Position() : Vector3::Zero();
        GetTransform()->SetPosition(origin + Vector3(-IDLE_OFFSET, IDLE_OFFSET, 0.0f));
        StartWaiting();
    }
    if (burnSpot != nullptr) {
        // The spot is one unit across, so its scale equals the burn diameter: a radius of 1.5
        // gives 3, and a radius of 0 falls back to MIN_SPOT.
        const float across = AdditionalDamageRadius > 0.0f ? 2.0f * AdditionalDamageRadius : MIN_SPOT;
        burnSpot->SetLocalScale(Vector3(across, across, 1.0f));
    }
    spawnTime = Clock::Now();
    // The first tick comes at once.
    lastDamageTime = spawnTime - 100000.0;
    // A random direction at a fixed small distance, kept for this spawn, so rays locked on the
    // same enemy rarely overlap exactly.
    const float a = Engine::Core::Random::Range(0.0f, 2.0f * Engine::Core::Mathf::PI);
    offset = Vector3(std::cos(a), std::sin(a), 0.0f) * TARGET_JITTER;
}

void SunRayProjectileBehavior::Disable()
{
    Unfollow();
    StopMove();
    waiting = false;
    isTargetLocked = false;
    GetGameObject()->SetActive(false);
}

void SunRayProjectileBehavior::Update()
{
    // Position is copied only while locked; during a slide the tween alone moves the ray.
    EnemyBehavior* locked = isTargetLocked ? target.Get() : nullptr;
    if (locked != nullptr) {
        GetTransform()->SetPosition(locked->GetTransform()->Position() + offset);
    }
    // The search starts on a later frame than the one in which waiting began, and repeats each
    // update until an enemy turns up.
    if (waiting && Clock::FrameCount() > waitingSince) {
        if (EnemyBehavior* closest = ClosestEnemy(GetTransform()->Position().XY())) {
            waiting = false;
            target = closest->SelfRef<EnemyBehavior>();
            MoveToTarget();
        }
    }
    const double now = Clock::Now();
    if (now > lastDamageTime + DamageInterval) {
        // Counting restarts from now, so a long frame yields one tick: 0.6 seconds at an interval
        // of 0.25 burns once, not twice.
        lastDamageTime = now;
        Burn();
    }
    // The active check keeps onFinished from being raised for a ray that was already disabled
    // earlier in this update.
    if (GetGameObject()->ActiveSelf() && now > spawnTime + Lifetime) {
        onFinished.Invoke(this);
        Disable();
    }
}

// One damage tick: the locked target, then whatever stands near the beam.
void SunRayProjectileBehavior::Burn()
{
    const float damage = PlayerDamage();
    EnemyBehavior* locked = isTargetLocked ? target.Get() : nullptr;
    if (locked != nullptr) {
        // The rate is per second, scaled to one tick: 0.25 × 1 × a player damage of 10 gives 2.5.
        Hurt(*locked, DamageInterval * DamagePerSecond * damage);
    }
    if (AdditionalDamageRadius <= 0.0f || AdditionalDamagePerSecond <= 0.0f) {
        return;
    }
    Enemy::EnemiesSpawner* spawner = StageController::EnemiesSpawner();
    if (spawner == nullptr) {
        return;
    }
    nearby.clear();
    spawner->GetEnemiesInRadius(GetTransform()->Position().XY(), AdditionalDamageRadius, nearby);
    // The target may have died above and handed the beam to someone else.
    EnemyBehavior* spared = target.Get();
    const float splash = DamageInterval * AdditionalDamagePerSecond * damage;
    // Neither the enemy just burned nor the current target takes splash, so an enemy the ray is
    // still sliding towards is spared until it is locked.
    for (EnemyBehavior* enemy : nearby) {
        if (enemy != nullptr && enemy != spared && enemy != locked) {
            Hurt(*enemy, splash);
        }
    }
}

// Every burn of a ray lands here, on the enemy's own damage path.
void SunRayProjectileBehavior::Hurt(EnemyBehavior& enemy, float amount) const
{
    ProjectileBehavior::DealDamage(enemy, amount, Source);
}

void SunRayProjectileBehavior::StartWaiting()
{
    waiting = true;
    waitingSince = Clock::FrameCount();
}

void SunRayProjectileBehavior::MoveToTarget()
{
    EnemyBehavior* enemy = target.Get();
    if (enemy == nullptr) {
        return;
    }
    // Subscribing before the slide starts means a death on the way also triggers retargeting.
    Follow(enemy);
    StopMove();
    const PlayerBehavior* player = PlayerBehavior::Player();
    const float speed = Speed * (player != nullptr ? player->ProjectileSpeedMultiplier() : 1.0f);
    const float distance = (GetTransform()->Position() - enemy->GetTransform()->Position()).Magnitude();
    // A distance of 3 at speed 2 with a multiplier of 1.5 takes 1 second; a speed of zero or less
    // gives a duration of 0.
    const float duration = speed > 0.0f ? distance / speed : 0.0f;
    moveTween = EasingExtensions::DoPosition(GetTransform(), enemy->GetTransform(), duration);
    // With no tween there is no finish callback to set the lock, so it is set here.
    if (!moveTween) {
        isTargetLocked = true;
        return;
    }
    // The callback holds a Ref and tests it, since the tween may finish after the ray is gone.
    auto self = SelfRef<SunRayProjectileBehavior>();
    moveTween->SetEasing(Easing::EasingType::SineIn)->SetOnFinish([self] {
        if (self) {
            self->isTargetLocked = true;
        }
    });
}

void SunRayProjectileBehavior::OnTargetDied()
{
    Unfollow();
    isTargetLocked = false;
    EnemyBehavior* closest = ClosestEnemy(GetTransform()->Position().XY());
    // A closest enemy that is no longer alive is dropped, and the ray waits instead of chasing it.
    if (closest != nullptr && !closest->IsAlive()) {
        closest = nullptr;
    }
    target = closest != nullptr ? closest->SelfRef<EnemyBehavior>() : Engine::Core::Ref<EnemyBehavior>{};
    if (closest != nullptr) {
        MoveToTarget();
    } else {
        StartWaiting();
    }
}

void SunRayProjectileBehavior::Follow(EnemyBehavior* enemy)
{
    Unfollow();
    target = enemy->SelfRef<EnemyBehavior>();
    // The handler captures a raw this, so the subscription must not outlive the ray; OnDestroy
    // removes it.
    diedToken = enemy->onEnemyDied.Subscribe([this](EnemyBehavior*) { OnTargetDied(); });
}

void SunRayProjectileBehavior::Unfollow()
{
    // The token belongs to the current target's event, so this must run before target is replaced.
    // If that enemy is already gone, only the token is cleared.
    if (diedToken != 0) {
        if (EnemyBehavior* enemy = target.Get()) {
            enemy->onEnemyDied.Unsubscribe(diedToken);
        }
    }
    diedToken = 0;
}

void SunRayProjectileBehavior::StopMove()
{
    EasingExtensions::StopIfExists(moveTween);
    moveTween.reset();
}

void SunRayProjectileBehavior::OnDestroy()
{
    Unfollow();
    StopMove();
}

} // namespace Fernhollow::Abilities
