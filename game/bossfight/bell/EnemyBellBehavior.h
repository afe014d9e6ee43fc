#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "game/common/pools/PoolComponent.h"
#include "game/gameplay/enemies/EnemyBehavior.h"
#include "game/gameplay/enemies/projectiles/EnemyShotTracker.h"
#include "game/gameplay/enemies/projectiles/SimpleEnemyProjectileBehavior.h"
#include "game/save/NameHash.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine::Core {
class Transform;
}
namespace Engine::Particles {
class ParticleSystem;
}
namespace Engine::Physics2D {
class Collider2D;
}
namespace Fernhollow::Easing {
class IEasingCoroutine;
}
namespace Fernhollow::Enemy {
class WarningCircleBehavior;
}

namespace Fernhollow::Bossfight {

// An orb of the bell: it grows on a point of the bell's body and rides along
// with it, harmless, until the bell fires it.
class EnemyBellProjectile : public Enemy::SimpleEnemyProjectileBehavior {
public:
    static constexpr float GROW_DURATION = 0.3f;

    // Authored: the trigger, off while the orb rests on the bell.
    Engine::Physics2D::Collider2D* projectileCollider = nullptr;

    // Rests on the point (scale 0 growing to 1) until Init fires it.
    void StickToTransform(Engine::Core::Transform* parent);
    void Init(Engine::Core::Vector2 position, Engine::Core::Vector2 direction) override;
    void SuccessfulHit() override;
    void Disable() override;

    // It vanished by touching the player rather than by running out of time.
    bool Successful() const { return successful; }
    // Resting on the bell, not yet fired.
    bool IsStuck() const { return !isActive && hiddenParent; }

protected:
    void LateUpdate() override;

private:
    std::shared_ptr<Easing::IEasingCoroutine> scaleTween;
    Engine::Core::Ref<Engine::Core::Transform> hiddenParent;
    Engine::Core::Vector3 localPosition{};
    bool successful = false;
};

// The bell boss: wanders between random points of its arena while it rings
// through three attacks with pauses between them: orbs grown on its body and
// fired one by one at the player, rings of spikes, and a spray of small shots
// that turns once around.
class EnemyBellBehavior : public Enemy::EnemyBehavior {
public:
    enum class Attack { None, Orbs, Spikes, Spray };

    static constexpr int IS_CHARGING_HASH = Engine::Anim::Animator::StringToHash("Is Charging");
    // The swing-back before each attack.
    static constexpr int IS_ATTACKING_HASH = Engine::Anim::Animator::StringToHash("Is Attacking");
    static constexpr const char* ORB_POOL = "Bell Enemy Projectile";
    static constexpr const char* SMALL_SHOT_POOL = "Bell Enemy Small Projectile";
    static constexpr const char* SPIKE_POOL = "Bell Enemy Spike Projectile";
    static constexpr const char* EXPLOSION_POOL = "Bell Enemy Projectile Explosion";
    static constexpr int ORB_POOL_SIZE = 5;
    static constexpr int SMALL_SHOT_POOL_SIZE = 30;
    static constexpr int SPIKE_POOL_SIZE = 10;
    static constexpr int EXPLOSION_POOL_SIZE = 5;
    static constexpr float WANDER_MARGIN = 1.0f;
    static constexpr float ARRIVED = 0.2f;
    // Rings and the spray turn by this step whatever their amount: ten make a full turn.
    static constexpr float RADIAL_STEP = 36.0f;
    static constexpr float EXPLOSION_LINGER = 5.0f;
    static constexpr std::int32_t TOLL_HASH = Save::NameHash("Bell Toll");
    static constexpr std::int32_t ORB_GROW_HASH = Save::NameHash("Bell Orb Grow");
    static constexpr std::int32_t ORB_SHOT_HASH = Save::NameHash("Bell Orb Shot");
    static constexpr std::int32_t ORB_BURST_HASH = Save::NameHash("Bell Orb Burst");
    static constexpr std::int32_t SPIKE_RING_HASH = Save::NameHash("Bell Spike Ring");
    static constexpr std::int32_t SPRAY_HASH = Save::NameHash("Bell Spray");

    using OrbPool = Pool::PoolComponent<EnemyBellProjectile>;
    using ShotPool = Pool::PoolComponent<Enemy::SimpleEnemyProjectileBehavior>;
    using ExplosionPool = Pool::PoolComponent<Engine::Particles::ParticleSystem>;

    // Authored, with the defaults it is created with.
    float attackCooldown = 5.0f;
    // The last part of each pause, spent swinging back with a marker under the
    // radial attacks, so the player sees what comes.
    float windUpDuration = 0.0f;
    float windUpCircleSize = 3.0f;
    Engine::Anim::Animator* animator = nullptr;
    std::vector<Engine::Core::Transform*> projectilePositions;
    float movementCooldown = 0.5f;
    std::int32_t simpleAttackWavesCount = 3;
    float simpleAttackDamage = 1.0f;
    float simpleAttackProjectileCooldown = 0.2f;
    float simpleAttackStayDuration = 1.0f;
    Pool::ObjectTemplate orbTemplate;
    Pool::ObjectTemplate explosionTemplate;
    std::int32_t slowAttackRadialAmount = 10;
    std::int32_t slowAttackWavesAmount = 3;
    float slowAttackDamage = 1.0f;
    float slowAttackWaveCooldown = 1.0f;
    Pool::ObjectTemplate spikeTemplate;
    std::int32_t burstAttackRadialAmount = 10;
    std::int32_t burstAttackSingleBurstAmount = 3;
    float burstAttackDamage = 1.0f;
    float burstAttackProjectileCooldown = 0.05f;
    Pool::ObjectTemplate smallShotTemplate;

    void Play() override;
    void Die(bool flash) override;

    // Every live projectile of the bell: orbs resting or flying, spikes, shots.
    const std::vector<Enemy::SimpleEnemyProjectileBehavior*>& Projectiles() const { return shots.Shots(); }
    std::size_t PendingExplosions() const { return explosionTimers.size(); }
    Attack CurrentAttack() const { return currentAttack; }
    bool IsWindingUp() const { return isWindingUp; }
    // The point it walks to, while it walks.
    Engine::Core::Vector2 WanderPoint() const { return CustomPoint(); }
    OrbPool* OrbsPool() const { return orbPool.get(); }
    ShotPool* SmallShotsPool() const { return smallShotPool.get(); }
    ShotPool* SpikesPool() const { return spikePool.get(); }
    ExplosionPool* ExplosionsPool() const { return explosionPool.get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct ExplosionTimer {
        std::uint64_t id = 0;
        std::shared_ptr<Easing::IEasingCoroutine> timer;
    };

    Engine::Routines::Routine MovementRoutine();
    Engine::Routines::Routine AttackRoutine();
    Engine::Routines::Routine Pause(Attack next);
    Engine::Routines::Routine OrbAttack();
    Engine::Routines::Routine SpikeAttack();
    Engine::Routines::Routine SprayAttack();
    void Shoot(ShotPool* pool, Engine::Core::Vector2 direction, float damageBeforeStage);
    void SetAnimatorBool(int hash, bool value);
    void HideWindUpCircle();
    void CreatePools();
    void DestroyPools();
    void OnProjectileFinished(Enemy::SimpleEnemyProjectileBehavior* projectile);
    void Explode(Engine::Core::Vector2 at);
    void ExplosionDone(std::uint64_t id, Engine::Core::Ref<Engine::Particles::ParticleSystem> effect);

    std::unique_ptr<OrbPool> orbPool;
    std::unique_ptr<ShotPool> smallShotPool;
    std::unique_ptr<ShotPool> spikePool;
    std::unique_ptr<ExplosionPool> explosionPool;
    Enemy::EnemyShotTracker shots{[this](Enemy::SimpleEnemyProjectileBehavior* shot) { OnProjectileFinished(shot); }};
    std::vector<ExplosionTimer> explosionTimers;
    std::uint64_t nextExplosionId = 0;
    Engine::Core::Ref<Enemy::WarningCircleBehavior> windUpCircle;
    Attack currentAttack = Attack::None;
    bool isWindingUp = false;
};

} // namespace Fernhollow::Bossfight
