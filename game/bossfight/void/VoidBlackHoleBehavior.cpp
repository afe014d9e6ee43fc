/*
 * Runs one pooled hole from opening to being put away. Open readies it, and trigger contacts then
 * start and stop a routine that hurts the player. Charge queues a timer whose callback fires a
 * ring through the shot tracker. Hide ends the harm at once but leaves the object active until the
 * closing animation reports back through the events handler to OnHidden. Deactivation stops timers
 * and damage, while shots already flying stay out unless Clear is called.
 */
#include "game/bossfight/void/VoidBlackHoleBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bossfight/BossArena.h"
#include "game/easing/EasingExtensions.h"
#include "game/easing/EasingManager.h"
#include "game/gameplay/player/PlayerBehavior.h"
#include "game/gameplay/player/PlayerEnemyCollisionHelper.h"

namespace Fernhollow::Bossfight {

using Easing::EasingExtensions;
using Engine::Core::Rect;
using Engine::Core::Vector2;
using Engine::Routines::Routine;
using Engine::Routines::Seconds;

// Does not activate the object; it only wipes what an earlier use may have left, so a reused hole
// starts with no pending ring, glow or damage.
void VoidBlackHoleBehavior::Open()
{
    isHiding = false;
    StopCharges();
    StopDamage();
    if (holeCollider != nullptr) {
        holeCollider->SetEnabled(true);
    }
    if (animator != nullptr) {
        animator->Rebind();
    }
}

// Pending rings are not cancelled here, so one can still leave while the hole shrinks.
void VoidBlackHoleBehavior::Hide()
{
    // A closing hole no longer hurts: what the player sees shrinking is already harmless.
    StopDamage();
    if (holeCollider != nullptr) {
        holeCollider->SetEnabled(false);
    }
    isHiding = true;
    if (animator != nullptr) {
        animator->SetTrigger(HIDE_HASH);
    } else {
        // Without an animator no closing event would come, so the hole is put away directly.
        OnHidden();
    }
}

void VoidBlackHoleBehavior::OnHidden()
{
    // A closing event that arrives after Open has reused the hole must not switch it off again.
    if (!isHiding) {
        return;
    }
    isHiding = false;
    GetGameObject()->SetActive(false);
}

void VoidBlackHoleBehavior::Charge(ProjectilePool* projectilePool)
{
    if (chargeParticle != nullptr) {
        chargeParticle->Play();
    }
    if (chargeGlow != nullptr) {
        chargeGlow->SetActive(true);
        Engine::Core::Transform* glow = chargeGlow->GetTransform();
        glow->SetLocalScale({0.55f, 0.55f, 1.0f});
        // An overlapping charge restarts the glow from 0.55, so the older tween must stop first or
        // both would drive the same scale.
        EasingExtensions::StopIfExists(glowTween);
        glowTween = EasingExtensions::DoLocalScale(glow, {1.05f, 1.05f, 1.0f}, CHARGE_DURATION)
                        ->SetEasing(Easing::EasingType::QuadIn);
    }
    BossArena::PlaySound(CHARGE_HASH);
    auto self = SelfRef<VoidBlackHoleBehavior>();
    // The callback finds its own entry by address; holding the handle itself would keep it alive forever.
    auto slot = std::make_shared<const Easing::IEasingCoroutine*>(nullptr);
    // The pool is captured as a raw pointer and has to outlive the timer. The entry is erased
    // before FireRing, which reads the remaining list to decide whether the glow goes out.
    auto timer = Easing::EasingManager::DoAfter(CHARGE_DURATION, [self, projectilePool, slot]() {
        if (VoidBlackHoleBehavior* hole = self.Get()) {
            std::erase_if(hole->pendingRings, [&slot](const auto& pending) { return pending.get() == *slot; });
            hole->FireRing(projectilePool);
        }
    });
    *slot = timer.get();
    pendingRings.push_back(std::move(timer));
}

void VoidBlackHoleBehavior::FireRing(ProjectilePool* projectilePool)
{
    // With two charges overlapping, the first ring finds one entry left and keeps the glow lit for
    // the second.
    if (pendingRings.empty()) {
        EasingExtensions::StopIfExists(glowTween);
        if (chargeGlow != nullptr) {
            chargeGlow->SetActive(false);
        }
    }
    if (projectilePool == nullptr || !GetGameObject()->ActiveSelf()) {
        return;
    }
    // Ten shots 36 degrees apart make the full 360. The damage multiplier is read as the ring
    // leaves, not when the charge began.
    shots.FireRing(*projectilePool, GetTransform()->Position().XY(), {0.0f, 1.0f}, RING_PROJECTILES, RING_STEP_DEGREES,
                   projectileDamage * BossArena::DamageMultiplier());
    BossArena::PlaySound(RING_HASH);
}

void VoidBlackHoleBehavior::Clear()
{
    shots.DisableAll();
    StopCharges();
    StopDamage();
    isHiding = false;
    GetGameObject()->SetActive(false);
}

// With no sprite the box has zero size at the hole's own position. A centre of (3, 1) and size (2,
// 2) give the corner (2, 0).
Rect VoidBlackHoleBehavior::Box() const
{
    const Vector2 size = spriteRenderer != nullptr ? spriteRenderer->Size() : Vector2{};
    const Vector2 center =
        spriteRenderer != nullptr ? spriteRenderer->GetTransform()->Position().XY() : GetTransform()->Position().XY();
    return {center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y};
}

namespace {

// Edges that touch count; the slack keeps float rounding of centre ± half size from parting them.
constexpr float TOUCH_SLACK = 1e-4f;

} // namespace

bool VoidBlackHoleBehavior::Intersects(const VoidBlackHoleBehavior& other) const
{
    const Rect a = Box();
    const Rect b = other.Box();
    return a.XMin() <= b.XMax() + TOUCH_SLACK && b.XMin() <= a.XMax() + TOUCH_SLACK &&
        a.YMin() <= b.YMax() + TOUCH_SLACK && b.YMin() <= a.YMax() + TOUCH_SLACK;
}

bool VoidBlackHoleBehavior::Contains(Vector2 p) const
{
    const Rect box = Box();
    return box.XMin() - TOUCH_SLACK <= p.x && p.x <= box.XMax() + TOUCH_SLACK && box.YMin() - TOUCH_SLACK <= p.y &&
        p.y <= box.YMax() + TOUCH_SLACK;
}

void VoidBlackHoleBehavior::OnTriggerEnter2D(Engine::Physics2D::Collider2D& other)
{
    if (isHiding || other.GetGameObject()->GetComponent<Gameplay::PlayerEnemyCollisionHelper>() == nullptr) {
        return;
    }
    // A repeated enter restarts the routine instead of adding a second one, which would double the
    // damage.
    StopDamage();
    damageRoutine = StartRoutine(DamageRoutine());
}

void VoidBlackHoleBehavior::OnTriggerExit2D(Engine::Physics2D::Collider2D& other)
{
    if (other.GetGameObject()->GetComponent<Gameplay::PlayerEnemyCollisionHelper>() != nullptr) {
        StopDamage();
    }
}

Routine VoidBlackHoleBehavior::DamageRoutine()
{
    for (;;) {
        // The wait comes first, so a brush shorter than a second costs nothing, and stepping out
        // and back in starts the second over.
        co_await Seconds{DAMAGE_INTERVAL};
        if (Gameplay::PlayerBehavior* player = Gameplay::PlayerBehavior::Player()) {
            player->TakeDamage(damage);
        }
    }
}

void VoidBlackHoleBehavior::OnDisable()
{
    StopCharges();
    StopDamage();
}

void VoidBlackHoleBehavior::StopCharges()
{
    // The list is emptied before the timers stop, so IsCharging is already false; the clear is
    // needed because a moved-from vector has no guaranteed content.
    const auto pending = std::move(pendingRings);
    pendingRings.clear();
    for (auto timer : pending) {
        EasingExtensions::StopIfExists(timer);
    }
    EasingExtensions::StopIfExists(glowTween);
    if (chargeGlow != nullptr) {
        chargeGlow->SetActive(false);
    }
}

void VoidBlackHoleBehavior::StopDamage()
{
    damageRoutine.Stop();
    damageRoutine = {};
}

void BlackHoleEventsHandler::Awake()
{
    auto self = SelfRef<BlackHoleEventsHandler>();
    // The hole is looked up when the message comes, so it may be assigned after Awake.
    RegisterMessage("Hidden", [self]() {
        if (BlackHoleEventsHandler* handler = self.Get(); handler != nullptr && handler->blackHole != nullptr) {
            handler->blackHole->OnHidden();
        }
    });
}

} // namespace Fernhollow::Bossfight
