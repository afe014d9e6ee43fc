#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/physics2d/TriggerListener2D.h"
#include "engine/routines/Routine.h"
#include "game/common/pools/PoolComponent.h"
#include "game/gameplay/enemies/projectiles/EnemyShotTracker.h"
#include "game/gameplay/enemies/projectiles/SimpleEnemyProjectileBehavior.h"
#include "game/save/NameHash.h"

#include <memory>
#include <vector>

namespace Engine::Particles {
class ParticleSystem;
}
namespace Engine::Physics2D {
class Collider2D;
}
namespace Engine::Render {
class SpriteRenderer;
}
namespace Fernhollow::Easing {
class IEasingCoroutine;
}

namespace Fernhollow::Bossfight {

// A black hole the void tears into the arena floor. It hurts the player who
// stands in it once a second, and on the void's order charges and fires a
// ring of shots from its middle.
class VoidBlackHoleBehavior : public Engine::Core::Component, public Engine::Physics2D::TriggerListener2D {
public:
    using ProjectilePool = Pool::PoolComponent<Enemy::SimpleEnemyProjectileBehavior>;

    static constexpr int HIDE_HASH = Engine::Anim::Animator::StringToHash("Hide");
    static constexpr std::int32_t CHARGE_HASH = Save::NameHash("Void Hole Charge");
    static constexpr std::int32_t RING_HASH = Save::NameHash("Void Ring");
    static constexpr float DAMAGE_INTERVAL = 1.0f;
    static constexpr float CHARGE_DURATION = 0.6f;
    static constexpr int RING_PROJECTILES = 10;
    static constexpr float RING_STEP_DEGREES = 36.0f;

    // Authored, with the defaults it is created with.
    Engine::Anim::Animator* animator = nullptr;
    Engine::Render::SpriteRenderer* spriteRenderer = nullptr;
    Engine::Particles::ParticleSystem* chargeParticle = nullptr;
    // Lit while a charge builds, so the ring never comes unannounced.
    Engine::Core::GameObject* chargeGlow = nullptr;
    Engine::Physics2D::Collider2D* holeCollider = nullptr;
    float projectileDamage = 10.0f;

    // Opens at its current place, fresh.
    void Open();
    // Starts closing; OnHidden puts it away when the closing ends.
    void Hide();
    void OnHidden();
    // Glows, then fires one ring from the pool after CHARGE_DURATION.
    void Charge(ProjectilePool* projectilePool);
    // Puts away its shots, its pending ring and itself at once.
    void Clear();

    // The sprites' resting boxes overlap; edges touching count.
    bool Intersects(const VoidBlackHoleBehavior& other) const;
    // The point lies in the sprite's resting box (edges count).
    bool Contains(Engine::Core::Vector2 position) const;
    // The sprite's box at full size around where the hole stands, whatever
    // its opening or closing animation shows now.
    Engine::Core::Rect Box() const;

    float Damage() const { return damage; }
    void SetDamage(float value) { damage = value; }
    bool IsHiding() const { return isHiding; }
    // A ring is still to come.
    bool IsCharging() const { return !pendingRings.empty(); }
    // Whether a player stands in it and is being hurt.
    bool IsHurting() const { return damageRoutine.IsRunning(); }
    const std::vector<Enemy::SimpleEnemyProjectileBehavior*>& Projectiles() const { return shots.Shots(); }

protected:
    void OnTriggerEnter2D(Engine::Physics2D::Collider2D& other) override;
    void OnTriggerExit2D(Engine::Physics2D::Collider2D& other) override;
    void OnDisable() override;

private:
    Engine::Routines::Routine DamageRoutine();
    void FireRing(ProjectilePool* projectilePool);
    void StopCharges();
    void StopDamage();

    float damage = 0.0f;
    bool isHiding = false;
    Engine::Routines::RoutineHandle damageRoutine;
    // Charges 0.6 s apart overlap by a frame: the next may start before the last ring leaves.
    std::vector<std::shared_ptr<Easing::IEasingCoroutine>> pendingRings;
    std::shared_ptr<Easing::IEasingCoroutine> glowTween;
    Enemy::EnemyShotTracker shots;
};

// On a hole's animated child: the end of its closing animation.
class BlackHoleEventsHandler : public Engine::Core::Component {
public:
    VoidBlackHoleBehavior* blackHole = nullptr;

protected:
    void Awake() override;
};

} // namespace Fernhollow::Bossfight
