#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/abilities/AbilityType.h"
#include "game/common/pools/ObjectTemplate.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Engine::Core {
class Transform;
}
namespace Fernhollow::Easing {
class IEasingCoroutine;
}
namespace Fernhollow::Enemy {
class EnemyBehavior;
}

namespace Fernhollow::Abilities {

// A beam of focused sunlight that locks onto an enemy and burns it, and
// everything near the beam a little, for its whole lifetime. When its target
// dies it slides over to the enemy nearest to it. It hurts through the
// enemy's own TakeDamage, not by contact.
class SunRayProjectileBehavior : public Engine::Core::Component {
public:
    // Placed this far from the player (up and to the left) when there is no enemy.
    static constexpr float IDLE_OFFSET = 1.0f;
    static constexpr float TARGET_JITTER = 0.075f;
    // Spot size of a ray that burns only its target.
    static constexpr float MIN_SPOT = 0.8f;

    // What a ray pool clones: the glow on the ground and the beam rising from it.
    static Pool::ObjectTemplate Template();

    // Authored: the glow on the ground, one unit across, sized to the burn radius.
    Engine::Core::Transform* burnSpot = nullptr;

    // Raised once its lifetime is over, right before it goes back to its pool.
    Engine::Core::Event<SunRayProjectileBehavior*> onFinished;

    float Lifetime = 3.0f;
    float DamagePerSecond = 1.0f;
    float DamageInterval = 0.25f;
    // The ability that cast it; its burns count towards that ability in the run's record.
    std::optional<AbilityType> Source;
    float AdditionalDamagePerSecond = 0.0f;
    float AdditionalDamageRadius = 0.0f;
    float Speed = 2.0f;

    Enemy::EnemyBehavior* Target() const { return target.Get(); }
    bool IsTargetLocked() const { return isTargetLocked; }
    bool IsWaitingForTarget() const { return waiting; }
    bool IsMoving() const;

    void Spawn(Enemy::EnemyBehavior* newTarget);
    void Disable();

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Burn();
    void Hurt(Enemy::EnemyBehavior& enemy, float amount) const;
    void StartWaiting();
    void MoveToTarget();
    void OnTargetDied();
    void Follow(Enemy::EnemyBehavior* enemy);
    void Unfollow();
    void StopMove();

    Engine::Core::Ref<Enemy::EnemyBehavior> target;
    Engine::Core::EventToken diedToken = 0;
    bool isTargetLocked = false;
    bool waiting = false;
    std::uint64_t waitingSince = 0;
    std::shared_ptr<Easing::IEasingCoroutine> moveTween;
    double spawnTime = 0.0;
    double lastDamageTime = 0.0;
    Engine::Core::Vector3 offset{};
    std::vector<Enemy::EnemyBehavior*> nearby;
};

} // namespace Fernhollow::Abilities
