/*
 * Takes one pooled mine from laying to its return to rest. Arm sizes it and starts the arming and
 * lifetime timers; an enemy's touch or the end of the lifetime leads to Explode, which deals the
 * blast, runs the subclass's hook and starts a last timer that switches the object off. The
 * exploded flag lets one explosion through for each Arm.
 */
#include "game/abilities/area/MagicRuneMineBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "game/abilities/area/AreaHit.h"
#include "game/abilities/area/MagicRuneAbility.h"
#include "game/easing/EasingExtensions.h"
#include "game/easing/EasingManager.h"
#include "game/gameplay/enemies/EnemyBehavior.h"
#include "game/gameplay/player/PlayerBehavior.h"

namespace Fernhollow::Abilities {

using Easing::EasingManager;

void MagicRuneMineBehavior::SetData(const MagicRuneAbilityLevel& level)
{
    Arm(level.mineSize, level.mineTriggerRadius, level.damage, level.mineDamageRadius, level.mineLifetime);
}

void MagicRuneMineBehavior::Arm(float mineSize, float triggerRadius, float damage, float damageRadius, float lifetime)
{
    // A timer left from the mine's last use would otherwise act on this one: an old linger timer
    // could switch it off while it lies armed.
    StopTimers();
    exploded = false;
    const auto* player = Gameplay::PlayerBehavior::Player();
    const float sizeMultiplier = player != nullptr ? player->SizeMultiplier() : 1.0f;
    const float s = mineSize * sizeMultiplier;
    GetTransform()->SetLocalScale({s, s, s});
    // The trigger reaches triggerRadius in world units whatever the scale.
    if (mineTriggerCollider != nullptr && s > 0.0f) {
        // With a size of 2 and a multiplier of 1.5, s is 3; a reach of 1 is stored as 0.33, which
        // the scale brings back to 1.
        mineTriggerCollider->SetRadius(triggerRadius / s);
    }
    DamageMultiplier = damage;
    // Unlike the trigger's reach, the blast grows with the player's size multiplier.
    DamageRadius = damageRadius * sizeMultiplier;
    if (mineVisuals != nullptr) {
        mineVisuals->SetActive(true);
    }
    auto self = SelfRef<MagicRuneMineBehavior>();
    // An explosion left the trigger off; a reused mine arms again after a moment.
    armTimer = EasingManager::DoAfter(ARMING_DELAY, [self] {
        if (self && self->mineTriggerCollider != nullptr && !self->exploded) {
            self->mineTriggerCollider->SetEnabled(true);
        }
    });
    lifetimeTimer = EasingManager::DoAfter(lifetime, [self] {
        if (self) {
            self->Explode();
        }
    });
}

void MagicRuneMineBehavior::OnTriggerEnter2D(Engine::Physics2D::Collider2D& other)
{
    if (!exploded && other.GetGameObject()->GetComponent<Enemy::EnemyBehavior>() != nullptr) {
        Explode();
    }
}

void MagicRuneMineBehavior::Explode()
{
    if (exploded) {
        return;
    }
    // Set before the blast, so a call that comes back here while damage is dealt returns at once.
    exploded = true;
    if (mineTriggerCollider != nullptr) {
        mineTriggerCollider->SetEnabled(false);
    }
    if (mineVisuals != nullptr) {
        mineVisuals->SetActive(false);
    }
    AreaHit::DealInRadius(GetTransform()->Position().XY(), DamageRadius, DamageMultiplier, Source());
    if (explosionParticle != nullptr) {
        explosionParticle->Play();
    }
    OnExploded();
    // Ends the lifetime timer after an early explosion. It must come before the linger timer
    // starts, because it stops and drops that one too.
    StopTimers();
    AreaHit::PlaySound(ExplosionSoundHash());
    auto object = GetGameObject()->SelfRef();
    lingerTimer = EasingManager::DoAfter(LINGER_SECONDS, [object] {
        if (Engine::Core::GameObject* mine = object.Get()) {
            mine->SetActive(false);
        }
    });
}

void MagicRuneMineBehavior::StopTimers()
{
    Easing::EasingExtensions::StopIfExists(armTimer);
    Easing::EasingExtensions::StopIfExists(lifetimeTimer);
    Easing::EasingExtensions::StopIfExists(lingerTimer);
    armTimer.reset();
    lifetimeTimer.reset();
    lingerTimer.reset();
}

void MagicRuneMineBehavior::OnDestroy() { StopTimers(); }

} // namespace Fernhollow::Abilities
