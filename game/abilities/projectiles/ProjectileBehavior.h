#pragma once

#include "engine/core/Component.h"
#include "game/abilities/AbilityType.h"
#include "game/gameplay/combat/Effect.h"

#include <memory>
#include <optional>
#include <vector>

namespace Fernhollow::Abilities {

class IDamageable;

// Carried by everything of the player's that hurts enemies on contact. It is
// the whole damage contract: the enemy's trigger handler hands itself to
// HitTarget, which deals the player's Damage x DamageMultiplier and, if the
// enemy survives, pushes it back and gives it the effects.
class ProjectileBehavior : public Engine::Core::Component {
public:
    std::vector<std::shared_ptr<Effect>> Effects;
    float DamageMultiplier = 1.0f;
    bool KickBack = false;
    // The ability that fired it; its hits count towards that ability in the run's record.
    std::optional<AbilityType> Source;

    // A fresh, empty effects list; abilities call it on every reuse of a
    // pooled projectile, then set DamageMultiplier and KickBack.
    virtual void Init();

    // The player's current Damage times the multiplier (0 without a player).
    float HitDamage() const;
    // One hit on a target, as the enemy's trigger handler runs it.
    void HitTarget(IDamageable& target) const;

    // Every hit of an ability lands here, contact hits and explosions alike:
    // the target takes the damage and the run's ability manager counts it
    // (and the kill) for the source.
    static void DealDamage(IDamageable& target, float damage, std::optional<AbilityType> source);
};

} // namespace Fernhollow::Abilities
