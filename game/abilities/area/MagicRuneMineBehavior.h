#pragma once

#include "engine/core/Component.h"
#include "engine/physics2d/TriggerListener2D.h"
#include "game/abilities/AbilityType.h"
#include "game/save/NameHash.h"

#include <cstdint>
#include <memory>

namespace Engine::Core {
class GameObject;
}
namespace Engine::Particles {
class ParticleSystem;
}
namespace Engine::Physics2D {
class CircleCollider2D;
}
namespace Fernhollow::Easing {
class IEasingCoroutine;
}

namespace Fernhollow::Abilities {

class MagicRuneAbilityLevel;

// A magic rune laid on the ground: armed a moment after it is laid, it
// explodes when an enemy steps on it or when its lifetime is up, hurting every
// enemy within its damage radius, then lingers unseen for a second before it
// returns to its pool.
class MagicRuneMineBehavior : public Engine::Core::Component, public Engine::Physics2D::TriggerListener2D {
public:
    static constexpr std::int32_t MAGIC_RUNE_EXPLOSION_HASH = Save::NameHash("Magic Rune Explosion");
    static constexpr float ARMING_DELAY = 0.2f;
    static constexpr float LINGER_SECONDS = 1.0f;

    // Authored.
    Engine::Physics2D::CircleCollider2D* mineTriggerCollider = nullptr;
    Engine::Core::GameObject* mineVisuals = nullptr;
    Engine::Particles::ParticleSystem* explosionParticle = nullptr;

    float DamageMultiplier = 10.0f;
    float DamageRadius = 1.0f;

    // Lays the mine with the level's numbers (sizes times the player's size multiplier).
    void SetData(const MagicRuneAbilityLevel& level);
    void Explode();

    bool HasExploded() const { return exploded; }

protected:
    // Size, trigger reach in world units, damage, damage reach and lifetime.
    void Arm(float mineSize, float triggerRadius, float damage, float damageRadius, float lifetime);
    virtual std::int32_t ExplosionSoundHash() const { return MAGIC_RUNE_EXPLOSION_HASH; }
    virtual AbilityType Source() const { return AbilityType::MagicRune; }
    // What the explosion does besides its blast.
    virtual void OnExploded() {}

    void OnTriggerEnter2D(Engine::Physics2D::Collider2D& other) override;
    void OnDestroy() override;

private:
    void StopTimers();

    bool exploded = false;
    std::shared_ptr<Easing::IEasingCoroutine> armTimer;
    std::shared_ptr<Easing::IEasingCoroutine> lifetimeTimer;
    std::shared_ptr<Easing::IEasingCoroutine> lingerTimer;
};

} // namespace Fernhollow::Abilities
