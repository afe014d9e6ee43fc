#pragma once

#include "engine/anim/Animator.h"
#include "engine/routines/Routine.h"
#include "game/common/pools/PoolComponent.h"
#include "game/gameplay/enemies/EnemyBehavior.h"
#include "game/gameplay/enemies/RangedAttackData.h"
#include "game/gameplay/enemies/projectiles/SimpleEnemyProjectileBehavior.h"

#include <map>
#include <string>

namespace Fernhollow::Enemy {

// An enemy that walks like any other and, once close enough, fires volleys
// at the player or in a ring. Every ranged enemy of one projectile kind
// shares one pool of it.
class RangedEnemyBehavior : public EnemyBehavior {
public:
    static constexpr int RANGED_ATTACK_HASH = Engine::Anim::Animator::StringToHash("Ranged Attack");
    static constexpr std::int32_t ENEMY_SHOT_HASH = Save::NameHash("Enemy Shot");
    using ProjectilePool = Pool::PoolComponent<SimpleEnemyProjectileBehavior>;

    // Authored.
    Engine::Anim::Animator* animator = nullptr;
    RangedAttackData attack;

    void Play() override;
    // One volley now: n shots, n drawn from the volley size range.
    void Attack();
    // From the attack animation's end: back to the base walking speed.
    void RangedAttackEnded();

    // Squared-distance threshold, which is twice the range setting (kept as authored games expect).
    float MinDistanceToPlayerForAttackingSqr() const { return minDistanceToPlayerForAttackingSqr; }
    float LastTimeAttacked() const { return lastTimeAttacked; }
    // The shared pool of a projectile template, or none.
    static ProjectilePool* SharedPool(const std::string& templateName);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Routines::Routine AtPlayerAttack(int count);
    Engine::Routines::Routine CircularAttack(int count);
    void LaunchProjectile(Engine::Core::Vector2 direction);
    Engine::Core::Vector2 DirectionToPlayer() const;

    float minDistanceToPlayerForAttackingSqr = 10.0f;
    float lastTimeAttacked = 0.0f;

    static inline std::map<std::string, std::unique_ptr<ProjectilePool>> projectilePools;
};

// On the animated child of a ranged enemy: the attack animation's events.
class RangedEnemyEventsHandler : public Engine::Core::Component {
public:
    RangedEnemyBehavior* rangedEnemy = nullptr;

protected:
    void Awake() override;
};

} // namespace Fernhollow::Enemy
