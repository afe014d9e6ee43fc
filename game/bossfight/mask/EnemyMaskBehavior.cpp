/*
 * Runs a boss that alternates summoned hands, walking and a charged ring of projectiles. Behaviour
 * sets the timing, but the ring itself is fired by an animation message that
 * EnemyMaskEventsHandler passes to WaveAttack. A hand goes from Init to OnAppeared, sweeps, hides
 * and is disabled, with HandEventsHandler passing on the ends of its two animations. Hands and
 * ring shots share one tracker, so Die can disable them all before it destroys their pools.
 */
#include "game/bossfight/mask/EnemyMaskBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/bossfight/BossArena.h"
#include "game/common/helpers/VectorExtensions.h"
#include "game/easing/EasingExtensions.h"
#include "game/gameplay/player/PlayerBehavior.h"

namespace Fernhollow::Bossfight {

using Easing::EasingExtensions;
using Engine::Core::Vector2;
using Engine::Core::Vector3;
using Engine::Routines::Routine;
using Engine::Routines::Seconds;
using Extensions::VectorExtensions;

// Ring projectile.

void EnemyMaskProjectile::Init(Vector2 position, Vector2 dir)
{
    SimpleEnemyProjectileBehavior::Init(position, dir);
    // The turn that brings (-1, 0) onto the flight direction.
    const float angle = Engine::Core::Mathf::AngleDeg(dir.x, dir.y) - 180.0f;
    // Flight to the left gives 180 - 180 = 0, no turn; flight to the right gives 0 - 180 = -180, a
    // half turn.
    if (visuals != nullptr) {
        visuals->SetRotation(angle);
    }
    if (shadow != nullptr) {
        shadow->SetRotation(angle);
    }
}

// Hand.

void EnemyMaskHandBehavior::Awake() { SimpleEnemyProjectileBehavior::Awake(); }

void EnemyMaskHandBehavior::Init(Vector3 target, float sweepSpeed)
{
    destination = target;
    const Vector2 here = GetTransform()->Position().XY();
    SimpleEnemyProjectileBehavior::Init(here, VectorExtensions::DirectionTo(here, target.XY()));
    // The hand sweeps by its own tween, not by the straight flight.
    SetSpeed(0.0f);
    // Lifetime and end time are pushed far out so that the hand ends through its hide step and not
    // by running out of time.
    SetLifeTime(1e6f);
    endTime = BossArena::GameTime() + 1e6f;
    // SummonHand starts the hand 2 units from the player and aims 2 units beyond, so 4 units at
    // speed 5 take 0.8 s. A speed of 0 or less gives a duration of 0.
    duration = sweepSpeed > 0.0f ? Vector2::Distance(here, target.XY()) / sweepSpeed : 0.0f;
    // Must be set before OnAppeared can run, because OnAppeared returns at once without it.
    isAppearing = true;
    isHiding = false;
    // With an animator the sweep waits for the HandAppeared message; without one it starts right
    // away.
    if (animator != nullptr) {
        animator->Rebind();
    } else {
        OnAppeared();
    }
}

void EnemyMaskHandBehavior::OnAppeared()
{
    // Drops a repeated message, and one that arrives after Disable has cleared the flag.
    if (!isAppearing) {
        return;
    }
    isAppearing = false;
    auto self = SelfRef<EnemyMaskHandBehavior>();
    EasingExtensions::StopIfExists(sweep);
    sweep = EasingExtensions::DoPosition(GetTransform(), destination, duration)
                ->SetEasing(Easing::EasingType::SineInOut)
                ->SetOnFinish([self]() {
                    // The tween holds a reference, not a raw pointer, so a hand that is gone by
                    // the end of the sweep is skipped.
                    if (EnemyMaskHandBehavior* hand = self.Get()) {
                        hand->Hide();
                    }
                });
}

void EnemyMaskHandBehavior::Hide()
{
    // Set first, since OnHiddenAnimation disables the hand only while this is true.
    isHiding = true;
    if (animator != nullptr) {
        animator->SetTrigger(HIDE_HASH);
    } else {
        OnHiddenAnimation();
    }
}

void EnemyMaskHandBehavior::OnHiddenAnimation()
{
    if (isHiding) {
        Disable();
    }
}

void EnemyMaskHandBehavior::Disable()
{
    // Stopped before the hand is released, so that an old sweep cannot go on moving it or hide it
    // in its next use.
    EasingExtensions::StopIfExists(sweep);
    isHiding = false;
    isAppearing = false;
    SimpleEnemyProjectileBehavior::Disable();
}

// Mask.

void EnemyMaskBehavior::Awake()
{
    EnemyBehavior::Awake();
    // Room for three full rings: 12 projectiles with the default count of 4.
    projectilePool = std::make_unique<Pool::PoolComponent<Enemy::SimpleEnemyProjectileBehavior>>(
        PROJECTILE_POOL, projectileTemplate, 3 * projectilesCount);
    // Six hands cover two attacks of HANDS_PER_ATTACK.
    handPool = std::make_unique<Pool::PoolComponent<EnemyMaskHandBehavior>>(HAND_POOL, handTemplate, 6);
}

void EnemyMaskBehavior::OnDestroy()
{
    DestroyPools();
    EnemyBehavior::OnDestroy();
}

void EnemyMaskBehavior::DestroyPools()
{
    // Clearing each pointer lets Die and OnDestroy both call this, and makes SummonHand and
    // WaveAttack do nothing afterwards.
    if (projectilePool) {
        projectilePool->Destroy();
        projectilePool.reset();
    }
    if (handPool) {
        handPool->Destroy();
        handPool.reset();
    }
}

void EnemyMaskBehavior::Play()
{
    EnemyBehavior::Play();
    routine = StartRoutine(Behaviour());
}

Routine EnemyMaskBehavior::Behaviour()
{
    if (!IsAlive()) {
        co_return;
    }
    co_await Seconds{attackCooldown};
    // With the default cooldown a round lasts 3 * 0.7 s of hands, then 3 s each of walking,
    // charging and walking: 11.1 s.
    for (;;) {
        SetIsMoving(false);
        for (int i = 0; i < HANDS_PER_ATTACK; ++i) {
            SummonHand();
            co_await Seconds{TIME_BETWEEN_HANDS};
        }
        SetIsMoving(true);
        co_await Seconds{attackCooldown};
        SetIsMoving(false);
        if (animator != nullptr) {
            // This only starts the charge; the ring leaves when the animation sends WaveAttack.
            animator->SetBool(IS_CHARGING_HASH, true);
        }
        co_await Seconds{attackCooldown};
        if (animator != nullptr) {
            animator->SetBool(IS_CHARGING_HASH, false);
        }
        SetIsMoving(true);
        if (!IsAlive()) {
            co_return;
        }
        co_await Seconds{attackCooldown};
    }
}

EnemyMaskHandBehavior* EnemyMaskBehavior::SummonHand()
{
    const Vector2 p = BossArena::PlayerPosition();
    // Each try picks a random point on a circle of HAND_REACH round the player, until the arena
    // accepts one with its margin.
    for (int i = 0; i < HAND_TRIES; ++i) {
        const float angle = Engine::Core::Random::Range(0.0f, 360.0f);
        const Vector2 q = p + VectorExtensions::Rotate({1.0f, 0.0f}, angle) * HAND_REACH;
        if (!BossArena::Accepts(q, {HAND_MARGIN, HAND_MARGIN})) {
            continue;
        }
        EnemyMaskHandBehavior* hand = handPool ? handPool->GetEntity() : nullptr;
        if (hand == nullptr) {
            return nullptr;
        }
        // The position must be set before Init, which reads it as the start of the sweep.
        hand->GetTransform()->SetPosition({q.x, q.y, 0.0f});
        hand->SetDamage(handDamage * BossArena::DamageMultiplier());
        // With the player at (0, 0) and the hand at (2, 0), the direction is (-1, 0) and the
        // target (-2, 0), so the path crosses the player's position at the time of the summons.
        const Vector2 target = p + VectorExtensions::DirectionTo(q, p) * HAND_REACH;
        hand->Init({target.x, target.y, 0.0f}, HAND_SPEED);
        shots.Track(hand);
        BossArena::PlaySound(HAND_HASH);
        return hand;
    }
    return nullptr;
}

void EnemyMaskBehavior::WaveAttack()
{
    if (!IsAlive() || !projectilePool) {
        return;
    }
    const Vector2 here = GetTransform()->Position().XY();
    const Vector2 d = VectorExtensions::DirectionTo(here, Gameplay::PlayerBehavior::CenterPosition());
    // The default 4 projectiles stand 90 degrees apart, counted from the direction to the player.
    shots.FireRing(*projectilePool, here, d, projectilesCount, 360.0f / static_cast<float>(projectilesCount),
                   GetDamage());
    BossArena::PlaySound(WAVE_HASH);
}

void EnemyMaskBehavior::Die(bool flash)
{
    EnemyBehavior::Die(flash);
    // The order matters: the routine stops first so that it summons no more hands, then the live
    // shots are disabled while their pools still exist.
    Engine::Routines::Scheduler::StopAll(this);
    shots.DisableAll();
    DestroyPools();
}

void EnemyMaskEventsHandler::Awake()
{
    auto self = SelfRef<EnemyMaskEventsHandler>();
    RegisterMessage("WaveAttack", [self]() {
        // The message can outlive its handler, so the reference is checked on each call.
        if (EnemyMaskEventsHandler* handler = self.Get(); handler != nullptr && handler->mask != nullptr) {
            handler->mask->WaveAttack();
        }
    });
}

void HandEventsHandler::Awake()
{
    auto self = SelfRef<HandEventsHandler>();
    RegisterMessage("HandAppeared", [self]() {
        if (HandEventsHandler* handler = self.Get(); handler != nullptr && handler->hand != nullptr) {
            handler->hand->OnAppeared();
        }
    });
    RegisterMessage("HandHidden", [self]() {
        // A HandHidden message that comes while the hand is not hiding is ignored.
        if (HandEventsHandler* handler = self.Get();
            handler != nullptr && handler->hand != nullptr && handler->hand->IsHiding()) {
            handler->hand->OnHiddenAnimation();
        }
    });
}

} // namespace Fernhollow::Bossfight
