#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Event.h"
#include "engine/routines/Routine.h"
#include "game/common/pools/PoolComponent.h"
#include "game/gameplay/enemies/EnemyBehavior.h"
#include "game/gameplay/enemies/projectiles/EnemyShotTracker.h"
#include "game/gameplay/enemies/projectiles/SimpleEnemyProjectileBehavior.h"
#include "game/save/NameHash.h"

#include <memory>
#include <vector>

namespace Engine::Core {
class Transform;
}

namespace Fernhollow::Bossfight {

// A ring projectile of the mask: visuals and shadow turn so that their left
// side leads the flight.
class EnemyMaskProjectile : public Enemy::SimpleEnemyProjectileBehavior {
public:
    Engine::Core::Transform* visuals = nullptr;
    Engine::Core::Transform* shadow = nullptr;

    void Init(Engine::Core::Vector2 position, Engine::Core::Vector2 direction) override;
};

// A hand the mask summons: it rises beside the player, sweeps through where
// the player stood and sinks again.
class EnemyMaskHandBehavior : public Enemy::SimpleEnemyProjectileBehavior {
public:
    static constexpr int HIDE_HASH = Engine::Anim::Animator::StringToHash("Hide");

    Engine::Anim::Animator* animator = nullptr;

    // Appears where it stands, then sweeps to the destination at `sweepSpeed`.
    void Init(Engine::Core::Vector3 destination, float sweepSpeed);
    // End of the appear animation.
    void OnAppeared();
    void Hide();
    // End of the hide animation.
    void OnHiddenAnimation();
    void Disable() override;

    bool IsHiding() const { return isHiding; }
    bool IsAppearing() const { return isAppearing; }
    Engine::Core::Vector3 Destination() const { return destination; }
    float Duration() const { return duration; }

protected:
    void Awake() override;

private:
    bool isHiding = false;
    bool isAppearing = false;
    Engine::Core::Vector3 destination{};
    float duration = 0.0f;
    std::shared_ptr<Easing::IEasingCoroutine> sweep;
};

// The mask boss: summons hands that sweep across the player, walks, then
// charges and fires a ring of projectiles from its body, and walks again.
class EnemyMaskBehavior : public Enemy::EnemyBehavior {
public:
    static constexpr int IS_CHARGING_HASH = Engine::Anim::Animator::StringToHash("Is Charging");
    static constexpr std::int32_t HAND_HASH = Save::NameHash("Mask Hand");
    static constexpr std::int32_t WAVE_HASH = Save::NameHash("Mask Wave");
    static constexpr const char* PROJECTILE_POOL = "Mask Enemy Projectile";
    static constexpr const char* HAND_POOL = "Mask Enemy Hand";
    static constexpr int HANDS_PER_ATTACK = 3;
    static constexpr float TIME_BETWEEN_HANDS = 0.7f;
    static constexpr float HAND_REACH = 2.0f;
    static constexpr float HAND_SPEED = 5.0f;
    static constexpr int HAND_TRIES = 20;
    static constexpr float HAND_MARGIN = 0.2f;

    // Authored, with the defaults it is created with.
    Pool::ObjectTemplate projectileTemplate;
    Pool::ObjectTemplate handTemplate;
    float attackCooldown = 3.0f;
    std::int32_t projectilesCount = 4;
    Engine::Anim::Animator* animator = nullptr;
    float handDamage = 10.0f;

    void Play() override;
    void Die(bool flash) override;
    // The ring, from the charge animation's event; the first shot flies at the player.
    void WaveAttack();
    // One hand beside the player; none when 20 tries find no free spot.
    EnemyMaskHandBehavior* SummonHand();

    // Live hands and ring projectiles.
    const std::vector<Enemy::SimpleEnemyProjectileBehavior*>& Projectiles() const { return shots.Shots(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Routines::Routine Behaviour();
    void DestroyPools();

    std::unique_ptr<Pool::PoolComponent<Enemy::SimpleEnemyProjectileBehavior>> projectilePool;
    std::unique_ptr<Pool::PoolComponent<EnemyMaskHandBehavior>> handPool;
    Enemy::EnemyShotTracker shots;
    Engine::Routines::RoutineHandle routine;
};

// On the mask's animated child: the charge animation's ring event.
class EnemyMaskEventsHandler : public Engine::Core::Component {
public:
    EnemyMaskBehavior* mask = nullptr;

protected:
    void Awake() override;
};

// On a hand's animated child: its appear and hide events.
class HandEventsHandler : public Engine::Core::Component {
public:
    EnemyMaskHandBehavior* hand = nullptr;

protected:
    void Awake() override;
};

} // namespace Fernhollow::Bossfight
