/*
 * Runs the bell boss as two endless routines that Play starts side by side: one walks it between
 * random points, the other cycles orbs, spikes and spray with a pause before each. Shots come from
 * pools and are registered with one tracker, whose callback turns a finished orb into an
 * explosion, and a timer for each explosion puts the effect away. The attacks need the pools, so
 * Play recreates what Die destroyed, and Die stops the routines before it clears shots, timers and
 * pools.
 */
#include "game/bossfight/bell/EnemyBellBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics2d/Collider2D.h"
#include "game/bossfight/BossArena.h"
#include "game/common/helpers/VectorExtensions.h"
#include "game/easing/EasingExtensions.h"
#include "game/easing/EasingManager.h"
#include "game/gameplay/enemies/WarningCircleBehavior.h"
#include "game/gameplay/player/PlayerBehavior.h"

#include <algorithm>

namespace Fernhollow::Bossfight {

using Easing::EasingExtensions;
using Easing::EasingManager;
using Engine::Core::Vector2;
using Engine::Core::Vector3;
using Engine::Routines::NextFrame;
using Engine::Routines::Routine;
using Engine::Routines::Seconds;
using Extensions::VectorExtensions;

// Orb.

void EnemyBellProjectile::StickToTransform(Engine::Core::Transform* parent)
{
    hiddenParent = parent != nullptr ? parent->SelfRef<Engine::Core::Transform>() : nullptr;
    if (parent != nullptr) {
        GetTransform()->SetPosition(parent->Position());
    }
    localPosition = {};
    isActive = false;
    successful = false;
    // Damage and collider both go off, so a resting orb cannot hurt; firing has to restore both.
    SetDamage(0.0f);
    if (projectileCollider != nullptr) {
        projectileCollider->SetEnabled(false);
    }
    // A tween left from an earlier use would keep writing the scale, so it is stopped before the
    // scale is reset to zero.
    EasingExtensions::StopIfExists(scaleTween);
    GetTransform()->SetLocalScale({0.0f, 0.0f, 1.0f});
    scaleTween = EasingExtensions::DoLocalScale(GetTransform(), {1.0f, 1.0f, 1.0f}, GROW_DURATION)
                     ->SetEasing(Easing::EasingType::BackOut);
}

void EnemyBellProjectile::Init(Vector2 position, Vector2 dir)
{
    // Letting go of the point ends the ride: LateUpdate then has nothing to follow and IsStuck
    // turns false.
    hiddenParent.Reset();
    successful = false;
    SimpleEnemyProjectileBehavior::Init(position, dir);
    if (projectileCollider != nullptr) {
        projectileCollider->SetEnabled(true);
    }
}

void EnemyBellProjectile::LateUpdate()
{
    // Late, so it sits on the point after the bell has walked and its swing has played.
    if (isActive) {
        return;
    }
    if (Engine::Core::Transform* parent = hiddenParent.Get()) {
        GetTransform()->SetPosition(parent->Position() + localPosition);
    }
}

void EnemyBellProjectile::SuccessfulHit()
{
    // Set before the base call, so it is already true if the orb finishes during that call;
    // OnProjectileFinished reads it to choose where the burst goes.
    successful = true;
    SimpleEnemyProjectileBehavior::SuccessfulHit();
}

void EnemyBellProjectile::Disable()
{
    // The successful flag is left alone here, so it can still be read after the orb is disabled;
    // StickToTransform and Init clear it.
    hiddenParent.Reset();
    SimpleEnemyProjectileBehavior::Disable();
    EasingExtensions::StopIfExists(scaleTween);
}

// Bell.

void EnemyBellBehavior::Awake()
{
    EnemyBehavior::Awake();
    CreatePools();
}

void EnemyBellBehavior::OnDestroy()
{
    // The effects these timers would have put away are switched off by DestroyPools instead.
    for (const ExplosionTimer& pending : explosionTimers) {
        EasingExtensions::StopIfExists(pending.timer);
    }
    explosionTimers.clear();
    DestroyPools();
    EnemyBehavior::OnDestroy();
}

void EnemyBellBehavior::CreatePools()
{
    // A pool is made only where one is missing, so Awake and Play can both call this without
    // replacing a pool in use.
    if (!orbPool) {
        orbPool = std::make_unique<OrbPool>(ORB_POOL, orbTemplate, ORB_POOL_SIZE);
    }
    if (!smallShotPool) {
        smallShotPool = std::make_unique<ShotPool>(SMALL_SHOT_POOL, smallShotTemplate, SMALL_SHOT_POOL_SIZE);
    }
    if (!spikePool) {
        spikePool = std::make_unique<ShotPool>(SPIKE_POOL, spikeTemplate, SPIKE_POOL_SIZE);
    }
    if (!explosionPool) {
        explosionPool = std::make_unique<ExplosionPool>(EXPLOSION_POOL, explosionTemplate, EXPLOSION_POOL_SIZE);
    }
}

void EnemyBellBehavior::DestroyPools()
{
    if (orbPool) {
        orbPool->Destroy();
        orbPool.reset();
    }
    for (std::unique_ptr<ShotPool>* pool : {&smallShotPool, &spikePool}) {
        if (*pool) {
            (*pool)->Destroy();
            pool->reset();
        }
    }
    if (explosionPool) {
        // Both callers have already dropped the explosion timers, so effects still playing must be
        // switched off here.
        explosionPool->DisableAllEntities();
        explosionPool->Destroy();
        explosionPool.reset();
    }
}

void EnemyBellBehavior::Play()
{
    EnemyBehavior::Play();
    // A bell back from a pool has lost its pools with its last life.
    CreatePools();
    currentAttack = Attack::None;
    StartRoutine(AttackRoutine());
    StartRoutine(MovementRoutine());
}

void EnemyBellBehavior::SetAnimatorBool(int hash, bool value)
{
    if (animator != nullptr) {
        animator->SetBool(hash, value);
    }
}

Routine EnemyBellBehavior::MovementRoutine()
{
    for (;;) {
        const Vector2 here = GetTransform()->Position().XY();
        const Vector2 point = BossArena::RandomPointInside(WANDER_MARGIN, here);
        SetCustomPoint(point);
        SetIsMovingToCustomPoint(true);
        SetIsMoving(true);
        // Nothing blocks its walk, but a slowing effect may hold it: it gives up on the point after a while.
        const float patience = Speed() > 0.0f ? 2.0f * Vector2::Distance(here, point) / Speed() + 1.0f : 1.0f;
        // Patience is twice the ideal walking time plus a second, from the speed at departure: 6
        // units at speed 2 give 2 * 6 / 2 + 1 = 7 seconds. At speed zero the division is skipped
        // and it waits one second.
        const float start = BossArena::GameTime();
        while (Vector2::Distance(GetTransform()->Position().XY(), point) > ARRIVED &&
               BossArena::GameTime() - start < patience) {
            co_await NextFrame{};
        }
        SetIsMoving(false);
        co_await Seconds{movementCooldown};
    }
}

Routine EnemyBellBehavior::AttackRoutine()
{
    for (;;) {
        // CurrentAttack stays None through the pause and names the attack only while it runs;
        // IsWindingUp covers the swing before it.
        co_await Pause(Attack::Orbs);
        currentAttack = Attack::Orbs;
        SetAnimatorBool(IS_CHARGING_HASH, true);
        co_await OrbAttack();
        SetAnimatorBool(IS_CHARGING_HASH, false);
        currentAttack = Attack::None;

        co_await Pause(Attack::Spikes);
        currentAttack = Attack::Spikes;
        SetAnimatorBool(IS_CHARGING_HASH, true);
        co_await SpikeAttack();
        SetAnimatorBool(IS_CHARGING_HASH, false);
        currentAttack = Attack::None;

        co_await Pause(Attack::Spray);
        currentAttack = Attack::Spray;
        SetAnimatorBool(IS_CHARGING_HASH, true);
        co_await SprayAttack();
        SetAnimatorBool(IS_CHARGING_HASH, false);
        currentAttack = Attack::None;
    }
}

Routine EnemyBellBehavior::Pause(Attack next)
{
    // The wind-up is taken out of the cooldown, not added to it: a cooldown of 5 with a wind-up of
    // 1.5 waits 3.5 seconds, then swings for 1.5. A wind-up longer than the cooldown is cut down
    // to it. The cooldown must not be negative, as clamp needs its bounds in order.
    const float windUp = std::clamp(windUpDuration, 0.0f, attackCooldown);
    co_await Seconds{attackCooldown - windUp};
    // With the default wind-up of 0 the pause ends here, without toll, swing or marker.
    if (windUp <= 0.0f) {
        co_return;
    }
    isWindingUp = true;
    SetAnimatorBool(IS_ATTACKING_HASH, true);
    BossArena::PlaySound(TOLL_HASH);
    // The rings and the spray burst out of the bell itself: a marker follows it until they come.
    if (next != Attack::Orbs) {
        HideWindUpCircle();
        if (Enemy::WarningCircleBehavior* circle = BossArena::TakeWarningCircle(GetTransform()->Position().XY())) {
            // The two spans add up to the wind-up, so the marker runs out as the attack begins:
            // 1.5 seconds split into 0.9 and 0.6.
            circle->Play(windUpCircleSize, windUp * 0.6f, windUp * 0.4f);
            circle->Follow(GetTransform(), {}, 1.0f);
            windUpCircle = circle->SelfRef<Enemy::WarningCircleBehavior>();
        }
    }
    co_await Seconds{windUp};
    // Only the reference is dropped, so a later HideWindUpCircle leaves this marker alone.
    windUpCircle.Reset();
    SetAnimatorBool(IS_ATTACKING_HASH, false);
    isWindingUp = false;
}

void EnemyBellBehavior::HideWindUpCircle()
{
    if (Enemy::WarningCircleBehavior* circle = windUpCircle.Get()) {
        circle->GetGameObject()->SetActive(false);
    }
    windUpCircle.Reset();
}

// Each wave grows one orb per point, lets them rest, then fires them in the order they grew. With
// five points and the default timings a wave takes about 5 * 0.2 + 1 + 5 * 0.2 = 3 seconds.
Routine EnemyBellBehavior::OrbAttack()
{
    for (std::int32_t waveIndex = 0; waveIndex < simpleAttackWavesCount; ++waveIndex) {
        // References rather than pointers, because an orb may be destroyed during the waits below.
        std::vector<Engine::Core::Ref<EnemyBellProjectile>> wave;
        for (Engine::Core::Transform* point : projectilePositions) {
            EnemyBellProjectile* orb = orbPool && point != nullptr ? orbPool->GetEntity() : nullptr;
            if (orb != nullptr) {
                orb->StickToTransform(point);
                shots.Track(orb);
                wave.push_back(orb->SelfRef<EnemyBellProjectile>());
                BossArena::PlaySound(ORB_GROW_HASH);
            }
            // The beat is kept even when a point is null or the pool gave no orb.
            co_await Seconds{simpleAttackProjectileCooldown};
        }
        co_await Seconds{simpleAttackStayDuration};
        for (const auto& ref : wave) {
            EnemyBellProjectile* orb = ref.Get();
            // An orb that was disabled while resting is passed over, and costs no beat.
            if (orb == nullptr || !orb->IsStuck()) {
                continue;
            }
            const Vector2 from = orb->GetTransform()->Position().XY();
            // Read afresh for each orb, so later orbs of a wave aim at where the player has moved
            // to.
            const Vector2 target = Gameplay::PlayerBehavior::CenterPosition();
            // It flies just as long as it takes to reach where the player is now, and ends there.
            const float distance = Vector2::Distance(from, target);
            // For example, 6 units at speed 4 give a life of 1.5 seconds. At speed zero there is
            // no flight time to compute, so the life time is left as it was.
            if (orb->Speed() > 0.0f) {
                orb->SetLifeTime(distance / orb->Speed());
            }
            // Resting set the damage to zero, so it is given back before the launch.
            orb->SetDamage(BossArena::DamageMultiplier() * simpleAttackDamage);
            orb->Init(from, VectorExtensions::DirectionTo(from, target));
            BossArena::PlaySound(ORB_SHOT_HASH);
            co_await Seconds{simpleAttackProjectileCooldown};
        }
    }
}

void EnemyBellBehavior::Shoot(ShotPool* pool, Vector2 direction, float damageBeforeStage)
{
    // The damage multiplier is applied here, so callers pass the authored damage unscaled.
    if (pool != nullptr) {
        shots.Fire(*pool, GetTransform()->Position().XY(), direction,
                   BossArena::DamageMultiplier() * damageBeforeStage);
    }
}

Routine EnemyBellBehavior::SpikeAttack()
{
    for (std::int32_t ring = 0; ring < slowAttackWavesAmount; ++ring) {
        if (spikePool) {
            // The centre is read again for each ring, so rings sent out while the bell walks do
            // not share one.
            shots.FireRing(*spikePool, GetTransform()->Position().XY(), {0.0f, 1.0f}, slowAttackRadialAmount,
                           RADIAL_STEP, BossArena::DamageMultiplier() * slowAttackDamage);
        }
        BossArena::PlaySound(SPIKE_RING_HASH);
        co_await Seconds{slowAttackWaveCooldown};
    }
}

Routine EnemyBellBehavior::SprayAttack()
{
    for (std::int32_t i = 0; i < burstAttackRadialAmount; ++i) {
        // Ten directions run from 0 to 324 degrees in steps of 36. With the defaults each gets
        // three shots 0.05 seconds apart, so the turn takes about 10 * 3 * 0.05 = 1.5 seconds.
        // Shoot reads the bell's position for each shot, so the spray moves along with it.
        const Vector2 direction = VectorExtensions::Rotate({0.0f, 1.0f}, RADIAL_STEP * static_cast<float>(i));
        BossArena::PlaySound(SPRAY_HASH);
        for (std::int32_t shot = 0; shot < burstAttackSingleBurstAmount; ++shot) {
            Shoot(smallShotPool.get(), direction, burstAttackDamage);
            co_await Seconds{burstAttackProjectileCooldown};
        }
    }
}

// The tracker reports every kind of shot here; the cast lets only orbs burst.
void EnemyBellBehavior::OnProjectileFinished(Enemy::SimpleEnemyProjectileBehavior* projectile)
{
    // An orb bursts where it ends: on the player it hit, or where it ran out.
    if (auto* orb = dynamic_cast<EnemyBellProjectile*>(projectile)) {
        Explode(orb->Successful() ? Gameplay::PlayerBehavior::CenterPosition() : orb->GetTransform()->Position().XY());
    }
}

void EnemyBellBehavior::Explode(Vector2 at)
{
    Engine::Particles::ParticleSystem* effect = explosionPool ? explosionPool->GetEntity() : nullptr;
    // Without a pool or an available effect the orb ends with neither burst nor sound.
    if (effect == nullptr) {
        return;
    }
    effect->GetTransform()->SetPosition({at.x, at.y, 0.0f});
    effect->Play();
    BossArena::PlaySound(ORB_BURST_HASH);
    // The callback cannot capture the handle of the timer it is being made for, so an id tells
    // ExplosionDone which record to erase.
    const std::uint64_t id = ++nextExplosionId;
    auto ref = effect->SelfRef<Engine::Particles::ParticleSystem>();
    // Bell and effect may both be destroyed before the timer fires, so it holds references. If
    // only the bell is gone, the callback switches the effect off itself.
    auto timer = EasingManager::DoAfter(EXPLOSION_LINGER, [self = SelfRef<EnemyBellBehavior>(), id, ref]() {
        if (EnemyBellBehavior* bell = self.Get()) {
            bell->ExplosionDone(id, ref);
        } else if (Engine::Particles::ParticleSystem* done = ref.Get()) {
            done->GetGameObject()->SetActive(false);
        }
    });
    explosionTimers.push_back({id, std::move(timer)});
}

void EnemyBellBehavior::ExplosionDone(std::uint64_t id, Engine::Core::Ref<Engine::Particles::ParticleSystem> effect)
{
    if (Engine::Particles::ParticleSystem* done = effect.Get()) {
        done->GetGameObject()->SetActive(false);
    }
    std::erase_if(explosionTimers, [id](const ExplosionTimer& pending) { return pending.id == id; });
}

void EnemyBellBehavior::Die(bool flash)
{
    EnemyBehavior::Die(flash);
    // From here no attack can resume and reach for a pool that is about to go.
    Engine::Routines::Scheduler::StopAll(this);
    SetIsMoving(false);
    // A routine stopped halfway never reaches its own resets, so the animator flags, the attack
    // state and the marker are reset by hand.
    SetAnimatorBool(IS_CHARGING_HASH, false);
    SetAnimatorBool(IS_ATTACKING_HASH, false);
    currentAttack = Attack::None;
    isWindingUp = false;
    HideWindUpCircle();
    shots.DisableAll();
    // Cleared after the shots, so that a timer added while they are put away would be caught too.
    for (const ExplosionTimer& pending : explosionTimers) {
        EasingExtensions::StopIfExists(pending.timer);
    }
    explosionTimers.clear();
    DestroyPools();
}

} // namespace Fernhollow::Bossfight
