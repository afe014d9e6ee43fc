#pragma once

#include "engine/anim/Animator.h"
#include "engine/routines/Routine.h"
#include "game/bossfight/queenwasp/HoneyMineBehavior.h"
#include "game/common/pools/PoolComponent.h"
#include "game/gameplay/enemies/EnemyBehavior.h"
#include "game/save/NameHash.h"

#include <memory>
#include <vector>

namespace Engine::Render {
class SpriteRenderer;
}

namespace Fernhollow::Bossfight {

// The queen wasp: follows the player, then aims a growing strip at it and
// dashes along it a few times, follows again, then lobs honey mines at it.
class QueenWaspBehavior : public Enemy::EnemyBehavior {
public:
    static constexpr int IS_CHARGING_HASH = Engine::Anim::Animator::StringToHash("IsCharging");
    static constexpr int IS_SHOOTING_HASH = Engine::Anim::Animator::StringToHash("IsShooting");
    static constexpr std::int32_t DASH_HASH = Save::NameHash("Queen Wasp Dash");
    static constexpr std::int32_t THROW_HASH = Save::NameHash("Honey Mine Throw");
    static constexpr int MINE_POOL_SIZE = 10;
    using MinePool = Pool::PoolComponent<HoneyMineBehavior>;

    // Authored.
    Engine::Anim::Animator* animator = nullptr;
    Engine::Core::Vector2 fenceOffset{1.0f, 1.0f};
    // The strip grows up from its pivot, which turns toward the player.
    Engine::Core::Transform* chargePivot = nullptr;
    Engine::Render::SpriteRenderer* chargeSprite = nullptr;
    float chargeSpriteDistance = 6.0f;
    float chargeWarningDuration = 1.0f;
    float chargeMovementDuration = 0.6f;
    float chargeMovementSpeed = 12.0f;
    std::int32_t chargesCount = 3;
    std::int32_t minesAmount = 3;
    std::int32_t attacksCount = 2;
    float timeBetweenAttacks = 1.0f;
    Pool::ObjectTemplate mineTemplate;
    Engine::Core::Transform* mineSpawnPosition = nullptr;
    float mineDamageMultiplier = 15.0f;
    float followingPlayerDuration = 3.0f;

    void Play() override;
    void Die(bool flash) override;
    // From the shooting animation's event.
    void Shoot();

    bool IsAiming() const { return isAiming; }
    bool IsCharging() const { return isCharging; }
    bool IsShooting() const { return isShooting; }
    // The dash direction fixed when the aim ends.
    Engine::Core::Vector2 DashDirection() const { return dashDirection; }
    const std::vector<HoneyMineBehavior*>& ActiveMines() const { return activeMines; }
    MinePool* MinesPool() const { return minesPool.get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Routines::Routine Behaviour();
    Engine::Routines::Routine Follow();
    Engine::Routines::Routine Dash();
    Engine::Routines::Routine MineAttacks();
    void Face(Engine::Core::Vector2 direction);
    void SetAnimatorBool(int hash, bool value);

    std::unique_ptr<MinePool> minesPool;
    std::vector<HoneyMineBehavior*> activeMines;
    int placedMines = 0;
    bool isAiming = false;
    bool isCharging = false;
    bool isShooting = false;
    Engine::Core::Vector2 dashDirection{};
};

// On the wasp's animated child: the shooting animation's event.
class QueenWaspEventsHandler : public Engine::Core::Component {
public:
    QueenWaspBehavior* queenWasp = nullptr;

protected:
    void Awake() override;
};

} // namespace Fernhollow::Bossfight
