#pragma once

#include "engine/core/Component.h"
#include "game/gameplay/combat/Effect.h"

#include <memory>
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

    // A fresh, empty effects list; abilities call it on every reuse of a
    // pooled projectile, then set DamageMultiplier and KickBack.
    virtual void Init();

    // The player's current Damage times the multiplier (0 without a player).
    float HitDamage() const;
    // One hit on a target, as the enemy's trigger handler runs it.
    void HitTarget(IDamageable& target) const;
};

} // namespace Fernhollow::Abilities
