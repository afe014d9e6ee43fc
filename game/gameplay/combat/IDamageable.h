#pragma once

#include "engine/core/Vector2.h"

#include <memory>
#include <vector>

namespace Fernhollow::Abilities {

class Effect;

// What a player projectile needs of the thing it hits. The enemy behaviour
// implements it; its trigger handler passes itself to
// ProjectileBehavior::HitTarget when a projectile's collider enters.
class IDamageable {
public:
    virtual ~IDamageable() = default;

    // Subtracts from the hit points; ignored when dead or invulnerable.
    virtual void TakeDamage(float damage) = 0;
    // HP above zero.
    virtual bool IsAlive() const = 0;
    // Hits pass through it for now (a boss between phases).
    virtual bool IsInvulnerable() const { return false; }
    // Whether kick-back projectiles may push it (bosses say no).
    virtual bool CanBeKickedBack() const = 0;
    // Pushes it away from a world point.
    virtual void KickBack(Engine::Core::Vector2 fromPosition) = 0;
    // Holds each effect object at most once; the same object added again counts once.
    virtual void AddEffect(const std::shared_ptr<Effect>& effect) = 0;
    virtual void RemoveEffect(const std::shared_ptr<Effect>& effect) = 0;
    virtual void AddEffects(const std::vector<std::shared_ptr<Effect>>& effects)
    {
        for (const auto& effect : effects) {
            AddEffect(effect);
        }
    }
};

} // namespace Fernhollow::Abilities
