/*
 * Runs a boss fight as a chain of timed coroutines and tweens. The boss loops through sword waves,
 * a walk, summoning waves and another walk, while each sword runs its own rise, aim, fall and
 * put-away sequence and reports back through onSwordFinished. The boss keeps the launched swords,
 * their subscription tokens and the pending warning circles in members, so that Die can undo
 * whatever is in flight. Delayed callbacks hold a Ref and resolve it when they fire, because the
 * object may be gone by then.
 */
#include "game/bossfight/megaslime/EnemyMegaSlimeBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/routines/Routine.h"
#include "engine/time/Clock.h"
#include "game/bossfight/BossArena.h"
#include "game/easing/EasingExtensions.h"
#include "game/easing/EasingManager.h"
#include "game/gameplay/enemies/EnemiesSpawner.h"
#include "game/gameplay/enemies/WarningCircleBehavior.h"
#include "game/gameplay/player/CameraManager.h"
#include "game/gameplay/player/PlayerBehavior.h"
#include "game/run/StageController.h"

namespace Fernhollow::Bossfight {

using Easing::EasingExtensions;
using Easing::EasingManager;
using Engine::Core::Vector2;
using Engine::Core::Vector3;
using Engine::Routines::Routine;
using Engine::Routines::Seconds;

// Sword.

void EnemyMegaSlimeProjectileBehavior::Init(Vector2 position, Vector2 direction)
{
    // A pooled sword can come back with state from its last flight, so collider, visuals and
    // animator flag are set again here. The collider must be off during the rise, since an enabled
    // collider is what IsHurting reports.
    SimpleEnemyProjectileBehavior::Init(position, direction);
    if (projectileCollider != nullptr) {
        projectileCollider->SetEnabled(false);
    }
    if (visuals != nullptr) {
        visuals->SetActive(true);
    }
    if (animator != nullptr) {
        animator->SetBool(IS_FLYING_DOWN_HASH, false);
    }
    // Only y changes in the rise: x and z are kept, and the goal is ABOVE_VIEW over the camera's
    // top bound as it stands now.
    const Vector3 p = GetTransform()->Position();
    auto self = SelfRef<EnemyMegaSlimeProjectileBehavior>();
    EasingExtensions::StopIfExists(tween);
    tween = EasingExtensions::DoPosition(GetTransform(), {p.x, Gameplay::CameraManager::TopBound() + ABOVE_VIEW, p.z},
                                         RISE_DURATION)
                ->SetEasing(Easing::EasingType::SineIn)
                ->SetOnFinish([self]() {
                    if (EnemyMegaSlimeProjectileBehavior* sword = self.Get()) {
                        if (sword->visuals != nullptr) {
                            sword->visuals->SetActive(false);
                        }
                        // The attack starts only once the rise has ended and the visuals are
                        // hidden, so the later jump to the target column is not seen. The handle
                        // is kept for Clear to stop.
                        sword->attack = sword->StartRoutine(sword->AttackRoutine());
                    }
                });
}

// Counted from Init, the rise ends at 0.3 s, the fall starts at 2.3 s, the landing comes at 2.8 s,
// the collider goes off at 3.1 s and Finish runs at 4.3 s.
Routine EnemyMegaSlimeProjectileBehavior::AttackRoutine()
{
    Gameplay::PlayerBehavior* player = Gameplay::PlayerBehavior::Player();
    const Vector2 at = BossArena::PlayerPosition();
    Enemy::WarningCircleBehavior* marker = BossArena::TakeWarningCircle(at);
    if (marker != nullptr) {
        warningCircle = marker->SelfRef<Enemy::WarningCircleBehavior>();
        // Stays until the sword lands.
        marker->Play(1.0f, 0.3f, 100.0f);
        // The drag is taken from this frame's length: it trails a moving player.
        marker->Follow(player != nullptr ? player->GetTransform() : nullptr, {},
                       3.0f * Engine::Time::Clock::DeltaTime());
    }
    co_await Seconds{AIM_DURATION};
    // The player's position from the start of the aim is the target if there is no marker or it
    // has gone during the wait. Otherwise the marker's final position wins, so the sword lands
    // where the warning was shown.
    Vector3 target{at.x, at.y, 0.0f};
    if (Enemy::WarningCircleBehavior* circle = warningCircle.Get()) {
        circle->StopFollowing();
        target = circle->GetTransform()->Position();
    }
    // Placing the sword straight above the target before showing it makes the fall vertical.
    GetTransform()->SetPosition({target.x, Gameplay::CameraManager::TopBound() + ABOVE_VIEW, 0.0f});
    if (visuals != nullptr) {
        visuals->SetActive(true);
    }
    if (animator != nullptr) {
        animator->SetBool(IS_FLYING_DOWN_HASH, true);
    }
    auto self = SelfRef<EnemyMegaSlimeProjectileBehavior>();
    tween = EasingExtensions::DoPosition(GetTransform(), target, FALL_DURATION)->SetOnFinish([self]() {
        if (EnemyMegaSlimeProjectileBehavior* sword = self.Get()) {
            sword->Land();
        }
    });
    // This runs from the start of the fall, not from the landing: 2.0 s less the 0.5 s fall leaves
    // the sword standing for 1.5 s. It has to outlast fall and hurt window together, 0.8 s, or the
    // sword would be put away while it still hurts.
    finishTimer = EasingManager::DoAfter(PUT_AWAY_AFTER_FALL, [self]() {
        if (EnemyMegaSlimeProjectileBehavior* sword = self.Get()) {
            sword->Finish();
        }
    });
}

void EnemyMegaSlimeProjectileBehavior::Land()
{
    if (animator != nullptr) {
        animator->SetBool(IS_FLYING_DOWN_HASH, false);
    }
    if (projectileCollider != nullptr) {
        projectileCollider->SetEnabled(true);
    }
    if (hitParticle != nullptr) {
        hitParticle->Play();
    }
    if (Enemy::WarningCircleBehavior* circle = warningCircle.Get()) {
        circle->GetGameObject()->SetActive(false);
    }
    // Dropping the reference here keeps a later Clear from switching off a circle that this sword
    // no longer uses.
    warningCircle.Reset();
    BossArena::PlaySound(LAND_HASH);
    auto self = SelfRef<EnemyMegaSlimeProjectileBehavior>();
    // The hurt window is closed by a timer of its own, so the sword stays visible but harmless
    // until Finish.
    hurtTimer = EasingManager::DoAfter(HURT_DURATION, [self]() {
        if (EnemyMegaSlimeProjectileBehavior* sword = self.Get();
            sword != nullptr && sword->projectileCollider != nullptr) {
            sword->projectileCollider->SetEnabled(false);
        }
    });
}

bool EnemyMegaSlimeProjectileBehavior::IsHurting() const
{
    // The collider doubles as the hurt state: Land enables it and the hurt timer disables it, with
    // no separate flag to keep in step.
    return GetGameObject()->ActiveSelf() && projectileCollider != nullptr && projectileCollider->Enabled();
}

void EnemyMegaSlimeProjectileBehavior::Finish()
{
    // The sword is already inactive when listeners hear of it, so they can drop it from their
    // lists without further clean-up.
    isActive = false;
    GetGameObject()->SetActive(false);
    onSwordFinished.Invoke(this);
}

void EnemyMegaSlimeProjectileBehavior::Clear()
{
    // The routine is stopped before the tweens, so it cannot create new ones afterwards. Unlike
    // Finish, this does not raise onSwordFinished, so the caller has to tidy its own lists and
    // subscriptions.
    attack.Stop();
    if (Enemy::WarningCircleBehavior* circle = warningCircle.Get()) {
        circle->GetGameObject()->SetActive(false);
    }
    warningCircle.Reset();
    EasingExtensions::StopIfExists(tween);
    EasingExtensions::StopIfExists(hurtTimer);
    EasingExtensions::StopIfExists(finishTimer);
    isActive = false;
    GetGameObject()->SetActive(false);
}

// Mega slime.

void EnemyMegaSlimeBehavior::Awake()
{
    EnemyBehavior::Awake();
    swordsPool = std::make_unique<Pool::PoolComponent<EnemyMegaSlimeProjectileBehavior>>(swordTemplate, 6);
}

void EnemyMegaSlimeBehavior::OnDestroy()
{
    if (swordsPool) {
        swordsPool->Destroy();
    }
    EnemyBehavior::OnDestroy();
}

void EnemyMegaSlimeBehavior::Play()
{
    EnemyBehavior::Play();
    StartRoutine(Behaviour());
}

Routine EnemyMegaSlimeBehavior::Behaviour()
{
    // The loop has no exit of its own; Die ends it through StopAll. With the default values one
    // round takes 3 x 1 + 3 + 2 x 1 + 3 = 11 seconds.
    for (;;) {
        SetIsMoving(false);
        for (std::int32_t i = 0; i < swordsWavesCount; ++i) {
            if (animator != nullptr) {
                // With an animator the swords wait for the animation's message, which reaches
                // SwordsAttack through MegaSlimeEventsHandler. Without one the wave is launched
                // directly.
                animator->SetTrigger(CHARGE_HASH);
            } else {
                SwordsAttack();
            }
            co_await Seconds{durationBetweenSwordWaves};
        }
        SetIsMoving(true);
        co_await Seconds{movingDuration};
        SetIsMoving(false);
        for (std::int32_t i = 0; i < spawningWavesCount; ++i) {
            // Summon is started, not awaited, so waves are spaced from start to start. All waves
            // share warningCircles, so the warning time (0.5 s) should stay below this spacing (1
            // s), or the first wave to finish would also spawn and clear the circles of the next.
            StartRoutine(Summon());
            co_await Seconds{durationBetweenSpawning};
        }
        SetIsMoving(true);
        co_await Seconds{movingDuration};
    }
}

void EnemyMegaSlimeBehavior::SwordsAttack()
{
    // An animation message can still arrive after death, and a wave started then would escape the
    // clean-up in Die.
    if (IsAlive()) {
        StartRoutine(SwordRoutine());
    }
}

Routine EnemyMegaSlimeBehavior::SwordRoutine()
{
    BossArena::PlaySound(SWORDS_HASH);
    for (Engine::Core::Transform* point : swordSpawnPoints) {
        EnemyMegaSlimeProjectileBehavior* sword = swordsPool ? swordsPool->GetEntity() : nullptr;
        if (sword == nullptr || point == nullptr) {
            continue;
        }
        sword->Init(point->Position().XY(), {});
        sword->SetDamage(BossArena::DamageMultiplier() * swordDamage);
        // The sword is pooled and will be launched again, so its subscription is stored by sword
        // and removed on finish; otherwise one finish would call back several times.
        tokens[sword] = sword->onSwordFinished.Subscribe(
            [self = SelfRef<EnemyMegaSlimeBehavior>()](EnemyMegaSlimeProjectileBehavior* finished) {
                if (EnemyMegaSlimeBehavior* slime = self.Get()) {
                    slime->OnSwordFinished(finished);
                }
            });
        swords.push_back(sword);
        // The pause follows a launched sword only; skipped points cost no time. Four usable points
        // launch at 0, 0.2, 0.4 and 0.6 s.
        co_await Seconds{TIME_BETWEEN_SWORDS};
    }
}

Routine EnemyMegaSlimeBehavior::Summon()
{
    if (spawningParticle != nullptr) {
        spawningParticle->Play();
    }
    if (animator != nullptr) {
        animator->SetTrigger(SPAWN_HASH);
    }
    BossArena::PlaySound(SUMMON_HASH);
    const Vector2 fallback = GetTransform()->Position().XY();
    for (std::int32_t i = 0; i < spawnedEnemiesCount; ++i) {
        const Vector2 p = BossArena::RandomPointInside(SUMMON_MARGIN, fallback);
        if (Enemy::WarningCircleBehavior* circle = BossArena::TakeWarningCircle(p)) {
            circle->Play(1.0f, 0.3f, 100.0f);
            warningCircles.push_back(circle->SelfRef<Enemy::WarningCircleBehavior>());
        }
    }
    co_await Seconds{durationBetweenWarningAndSpawning};
    Enemy::EnemiesSpawner* spawner = StageController::EnemiesSpawner();
    // The circles carry the spawn positions across the wait. One that has disappeared meanwhile
    // yields no enemy.
    for (const auto& ref : warningCircles) {
        if (Enemy::WarningCircleBehavior* circle = ref.Get()) {
            if (spawner != nullptr) {
                spawner->Spawn(spawnedEnemyType, circle->GetTransform()->Position().XY(), {});
            }
            circle->GetGameObject()->SetActive(false);
        }
    }
    warningCircles.clear();
    if (spawningParticle != nullptr) {
        spawningParticle->Stop();
    }
}

void EnemyMegaSlimeBehavior::OnSwordFinished(EnemyMegaSlimeProjectileBehavior* sword)
{
    // The token is removed together with the list entry, so Die will not unsubscribe or clear a
    // sword that has already been put away.
    if (auto it = tokens.find(sword); it != tokens.end()) {
        sword->onSwordFinished.Unsubscribe(it->second);
        tokens.erase(it);
    }
    swords.erase(std::remove(swords.begin(), swords.end(), sword), swords.end());
}

void EnemyMegaSlimeBehavior::Die(bool flash)
{
    EnemyBehavior::Die(flash);
    // The list is moved out first, so the loop does not depend on swords staying unchanged while
    // the swords are cleared.
    const auto live = std::move(swords);
    swords.clear();
    for (EnemyMegaSlimeProjectileBehavior* sword : live) {
        if (auto it = tokens.find(sword); it != tokens.end()) {
            sword->onSwordFinished.Unsubscribe(it->second);
        }
        // AttackRoutine was started on the sword itself, so it is stopped through the sword, as
        // are its tweens and timers.
        sword->Clear();
    }
    tokens.clear();
    for (const auto& ref : warningCircles) {
        if (Enemy::WarningCircleBehavior* circle = ref.Get()) {
            circle->GetGameObject()->SetActive(false);
        }
    }
    warningCircles.clear();
    // Ends Behaviour along with any SwordRoutine or Summon still waiting, so no further sword or
    // enemy appears after death.
    Engine::Routines::Scheduler::StopAll(this);
}

void MegaSlimeEventsHandler::Awake()
{
    auto self = SelfRef<MegaSlimeEventsHandler>();
    // The handler forwards the message because it sits on the animated child, while the attack
    // belongs to the boss. The text must match the event name in the animation.
    RegisterMessage("SwordsAttack", [self]() {
        if (MegaSlimeEventsHandler* handler = self.Get(); handler != nullptr && handler->megaSlime != nullptr) {
            handler->megaSlime->SwordsAttack();
        }
    });
}

} // namespace Fernhollow::Bossfight
