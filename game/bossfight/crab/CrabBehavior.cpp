/*
 * Drives the crab boss with one routine that loops while it lives: walk near the player, send out
 * waves of spikes, walk again, burrow. A spike starts as a warning, then appears with its collider
 * on, and sinks through an animation whose message finally switches it off. The crab lists the
 * spikes it has not yet told to hide, so that Die can clear them at once. A small handler passes
 * the claw message on to the crab.
 */
#include "game/bossfight/crab/CrabBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics2d/Collider2D.h"
#include "game/bossfight/BossArena.h"
#include "game/common/helpers/VectorExtensions.h"
#include "game/easing/EasingExtensions.h"
#include "game/easing/EasingManager.h"
#include "game/gameplay/enemies/WarningCircleBehavior.h"

#include <algorithm>

namespace Fernhollow::Bossfight {

using Engine::Core::Vector2;
using Engine::Routines::NextFrame;
using Engine::Routines::Routine;
using Engine::Routines::Seconds;
using Extensions::VectorExtensions;

namespace {

void PlayParticle(Engine::Particles::ParticleSystem* system)
{
    if (system != nullptr) {
        system->Play();
    }
}

void StopParticle(Engine::Particles::ParticleSystem* system)
{
    if (system != nullptr) {
        system->Stop();
    }
}

} // namespace

// Earth spike.

void EarthSpikeBehavior::Awake()
{
    SimpleEnemyProjectileBehavior::Awake();
    auto self = SelfRef<EarthSpikeBehavior>();
    // The callback holds a reference, so a message that comes after the spike is destroyed does
    // nothing.
    RegisterMessage("OnHidden", [self]() {
        if (EarthSpikeBehavior* spike = self.Get()) {
            spike->OnHidden();
        }
    });
}

// The spike must be in place before this call, as the warning goes to its current position. A
// lifetime of zero or less starts no timer later, so the spike then stays until Hide is called.
void EarthSpikeBehavior::Spawn(float lifetime)
{
    if (visuals != nullptr) {
        visuals->SetActive(false);
    }
    if (spikeCollider != nullptr) {
        spikeCollider->SetEnabled(false);
    }
    isHiding = false;
    spikeLifetime = lifetime;
    const Vector2 at = GetTransform()->Position().XY();
    auto self = SelfRef<EarthSpikeBehavior>();
    if (Enemy::WarningCircleBehavior* circle = BossArena::TakeWarningCircle(at)) {
        warningCircle = circle->SelfRef<Enemy::WarningCircleBehavior>();
        circle->Play(WARNING_SIZE, WARNING_GROW, WARNING_STAY, [self]() {
            // The warning can outlast the spike: one that was cleared meanwhile is inactive and
            // must not come up.
            if (EarthSpikeBehavior* spike = self.Get(); spike != nullptr && spike->GetGameObject()->ActiveSelf()) {
                spike->ShowVisuals();
            }
        });
    } else {
        // Without a circle, a timer of the same length keeps the rhythm. It sits in hideTimer, so
        // OnHidden and Clear cancel it as well.
        hideTimer = Easing::EasingManager::DoAfter(WARNING_GROW + WARNING_STAY, [self]() {
            if (EarthSpikeBehavior* spike = self.Get(); spike != nullptr && spike->GetGameObject()->ActiveSelf()) {
                spike->ShowVisuals();
            }
        });
    }
}

void EarthSpikeBehavior::ShowVisuals()
{
    // The warning is over, so the circle is let go; otherwise hiding the spike later would switch
    // off a circle it no longer uses.
    warningCircle.Reset();
    if (visuals != nullptr) {
        visuals->SetActive(true);
    }
    if (spikeCollider != nullptr) {
        spikeCollider->SetEnabled(true);
    }
    if (animator != nullptr) {
        animator->Rebind();
    }
    PlayParticle(particle);
    BossArena::PlaySound(CrabBehavior::SPIKE_HASH);
    if (spikeLifetime > 0.0f) {
        auto self = SelfRef<EarthSpikeBehavior>();
        hideTimer = Easing::EasingManager::DoAfter(spikeLifetime, [self]() {
            if (EarthSpikeBehavior* spike = self.Get()) {
                spike->Hide();
            }
        });
    }
}

bool EarthSpikeBehavior::IsShown() const
{
    return GetGameObject()->ActiveSelf() && visuals != nullptr && visuals->ActiveSelf();
}

void EarthSpikeBehavior::Hide()
{
    if (spikeCollider != nullptr) {
        spikeCollider->SetEnabled(false);
    }
    // Set before either path below, because OnHidden ignores a call without it.
    isHiding = true;
    if (animator != nullptr && visuals != nullptr && visuals->ActiveSelf()) {
        // The object stays active while it sinks; the animation's OnHidden message finishes the
        // job.
        animator->SetTrigger(HIDE_HASH);
    } else {
        // Still only a warning: nothing to sink.
        OnHidden();
    }
}

void EarthSpikeBehavior::OnHidden()
{
    if (!isHiding) {
        return;
    }
    // Cleared at once, so a repeated message does nothing.
    isHiding = false;
    if (Enemy::WarningCircleBehavior* circle = warningCircle.Get()) {
        circle->GetGameObject()->SetActive(false);
    }
    warningCircle.Reset();
    Easing::EasingExtensions::StopIfExists(hideTimer);
    onHidden.Invoke(this);
    GetGameObject()->SetActive(false);
}

// The abrupt way out, used when the crab dies: no sinking animation and no onHidden event.
void EarthSpikeBehavior::Clear()
{
    if (Enemy::WarningCircleBehavior* circle = warningCircle.Get()) {
        circle->GetGameObject()->SetActive(false);
    }
    warningCircle.Reset();
    Easing::EasingExtensions::StopIfExists(hideTimer);
    isHiding = false;
    GetGameObject()->SetActive(false);
}

// Crab.

void CrabBehavior::Awake()
{
    EnemyBehavior::Awake();
    spikesPool = std::make_unique<SpikePool>(spikeTemplate, SPIKE_POOL_SIZE);
}

void CrabBehavior::OnDestroy()
{
    if (spikesPool) {
        spikesPool->Destroy();
    }
    EnemyBehavior::OnDestroy();
}

void CrabBehavior::Play()
{
    EnemyBehavior::Play();
    routine = StartRoutine(Behaviour());
}

void CrabBehavior::SetAnimatorBool(int hash, bool value)
{
    if (animator != nullptr) {
        animator->SetBool(hash, value);
    }
}

Routine CrabBehavior::Behaviour()
{
    while (IsAlive()) {
        co_await Movement();
        co_await SpikeAttack();
        co_await Movement();
        co_await BurrowAttack();
    }
}

Routine CrabBehavior::Movement()
{
    SetIsMoving(true);
    // Read once, so the crab heads for where the player stood when the walk began.
    const Vector2 player = BossArena::PlayerPosition();
    Vector2 point = BossArena::RandomPointInside(1.0f, player);
    // The player stands inside the arena, so a near point turns up quickly; the cap only guards odd arenas.
    for (int tries = 0; tries < 200 && Vector2::Distance(point, player) > NEAR_PLAYER; ++tries) {
        point = BossArena::RandomPointInside(1.0f, player);
    }
    // If all 200 tries failed, this is the last point drawn, however far from the player.
    SetCustomPoint(point);
    SetIsMovingToCustomPoint(true);
    while (IsAlive() && Vector2::Distance(GetTransform()->Position().XY(), point) > ARRIVED) {
        co_await NextFrame{};
    }
    SetIsMoving(false);
    // The burrowed walk sets no point of its own, so this mode has to be off before it starts.
    SetIsMovingToCustomPoint(false);
}

// Puts one spike on each line by turning reach by the line's angle plus the turn of the wave.
// Points the arena does not accept are skipped, so a ring near the edge has fewer spikes.
void CrabBehavior::PlaceRing(Vector2 start, Vector2 reach, float turn, std::vector<EarthSpikeBehavior*>& wave)
{
    for (int k = 0; k < LINES; ++k) {
        const Vector2 p = start + VectorExtensions::Rotate(reach, LINE_ANGLE * static_cast<float>(k) + turn);
        if (!BossArena::Accepts(p, {SPIKE_MARGIN, SPIKE_MARGIN})) {
            continue;
        }
        EarthSpikeBehavior* spike = spikesPool ? spikesPool->GetEntity() : nullptr;
        if (spike == nullptr) {
            continue;
        }
        spike->GetTransform()->SetPosition({p.x, p.y, 0.0f});
        // Zero lifetime, because SpikeAttack hides the whole wave together.
        spike->Spawn(0.0f);
        spike->SetDamage(spikeDamage * BossArena::DamageMultiplier());
        // The wave list serves the hiding at the end of the wave; the member list lets Die find
        // the spikes if the routine is cut off.
        wave.push_back(spike);
        spikes.push_back(spike);
    }
}

Routine CrabBehavior::SpikeAttack()
{
    SetIsMoving(false);
    SetAnimatorBool(IS_CHARGING_HASH, true);
    isHittingClaw = true;
    std::vector<EarthSpikeBehavior*> wave;
    // Compared as floats, so a fractional count rounds up: 2.5 gives waves 0, 1 and 2.
    for (int i = 0; static_cast<float>(i) < chargingWavesCount && IsAlive(); ++i) {
        const Vector2 start = spikeStartPoint != nullptr ? spikeStartPoint->Position().XY() : Center();
        const float length = std::max(Vector2::Distance(start, BossArena::PlayerPosition()), 2.0f) + 1.0f;
        // A player 5 units away gives a length of 6, and one closer than 2 still gives 3. At a
        // speed of 4 the length of 6 takes 1.5 seconds. The speed must be above zero.
        const float duration = length / spikeSpeed;
        const float turn = WAVE_TURN * static_cast<float>(i);
        wave.clear();
        const float begin = BossArena::GameTime();
        float lastRing = begin;
        for (;;) {
            co_await NextFrame{};
            const float now = BossArena::GameTime();
            const float t = std::min((now - begin) / duration, 1.0f);
            // Reach always grows straight up; PlaceRing turns it for each line, while the start
            // point moves along the unturned one.
            const Vector2 reach{0.0f, length * t};
            if (spikeStartPoint != nullptr) {
                spikeStartPoint->SetPosition({start.x + reach.x, start.y + reach.y, 0.0f});
            }
            // Rings are spaced by time, checked once a frame: at speed 4 with 0.5 seconds between
            // them they lie a little over 2 units apart. The first comes only after one full gap,
            // so none appears at the centre.
            if (now - lastRing > timeBetweenSpikes) {
                PlaceRing(start, reach, turn, wave);
                lastRing = now;
            }
            if (t >= 1.0f) {
                break;
            }
        }
        if (spikeStartPoint != nullptr) {
            // Put back, or the next wave would start where this one ended.
            spikeStartPoint->SetPosition({start.x, start.y, 0.0f});
        }
        co_await Seconds{1.0f};
        for (EarthSpikeBehavior* spike : wave) {
            // Taken off the list before hiding, so Die leaves a spike that is already sinking to
            // finish by itself.
            spikes.erase(std::remove(spikes.begin(), spikes.end(), spike), spikes.end());
            spike->Hide();
        }
        wave.clear();
        co_await Seconds{0.3f};
    }
    co_await Seconds{0.7f};
    SetAnimatorBool(IS_CHARGING_HASH, false);
    isHittingClaw = false;
    SetIsMoving(true);
}

Routine CrabBehavior::BurrowAttack()
{
    SetAnimatorBool(IS_BURROWED_HASH, true);
    SetIsMoving(false);
    PlayParticle(burrowingParticle);
    BossArena::PlaySound(BURROW_HASH);
    co_await Seconds{0.7f};
    // Read before it is overwritten, so the crab comes up with the speed it went down with.
    const float walkingSpeed = Speed();
    SetIsMoving(true);
    // It can be hurt while digging in and coming out, 0.7 seconds each; only the burrowed walk
    // between them is covered. With a burrowedDuration of 3 the attack lasts about 4.4 seconds.
    SetIsInvulnerable(true);
    PlayParticle(burrowingTrail);
    SetSpeed(burrowedMoveSpeed);
    co_await Seconds{burrowedDuration};
    SetIsInvulnerable(false);
    SetIsMoving(false);
    SetAnimatorBool(IS_BURROWED_HASH, false);
    SetSpeed(walkingSpeed);
    StopParticle(burrowingTrail);
    BossArena::PlaySound(BURROW_HASH);
    co_await Seconds{0.7f};
}

void CrabBehavior::PlayClawHitParticle()
{
    // The claw message counts only during the spike attack, whatever animation sends it.
    if (!isHittingClaw) {
        return;
    }
    PlayParticle(hitParticle);
    BossArena::PlaySound(CLAW_HIT_HASH);
}

void CrabBehavior::Die(bool flash)
{
    // Stopped first, so the routine cannot add or hide spikes once they are being cleared.
    Engine::Routines::Scheduler::StopAll(this);
    for (EarthSpikeBehavior* spike : spikes) {
        spike->Clear();
    }
    spikes.clear();
    isHittingClaw = false;
    StopParticle(burrowingTrail);
    EnemyBehavior::Die(flash);
}

void CrabEventsHandler::Awake()
{
    auto self = SelfRef<CrabEventsHandler>();
    RegisterMessage("ClawHit", [self]() {
        // With the handler destroyed or no crab set, the message is dropped.
        if (CrabEventsHandler* handler = self.Get(); handler != nullptr && handler->crab != nullptr) {
            handler->crab->PlayClawHitParticle();
        }
    });
}

} // namespace Fernhollow::Bossfight
