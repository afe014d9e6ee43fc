#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/timeline/ClipBehavior.h"
#include "game/bossfight/BossType.h"
#include "game/save/NameHash.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Fernhollow::Easing {
class IEasingCoroutine;
}
namespace Fernhollow::Enemy {
class EnemyBehavior;
}

namespace Fernhollow::Bossfight {

// What a Boss clip does when the playhead reaches it: the warning banner,
// then the timeline pauses, the crowd dies, the arena fence rises near the
// player, a red circle grows where the boss will stand, the health bar fades
// in and the boss appears. Its death takes the fence down and resumes the
// timeline where it stopped.
class BossBehavior : public Engine::Timeline::ClipBehavior {
public:
    enum class Phase { Idle, Warning, Arena, Fight, Done };

    static constexpr float HEALTH_BAR_DELAY = 0.3f;
    static constexpr float WARNING_CIRCLE_SIZE = 2.0f;
    static constexpr std::int32_t BOSS_WARNING_HASH = Save::NameHash("Boss Warning");

    // Copied from the clip.
    BossType bossType = BossType::Mask;
    bool shouldSpawnChest = true;
    float warningDuration = 2.0f;
    float bossRedCircleSpawnDuration = 1.0f;
    float bossRedCircleStayDuration = 2.0f;
    Engine::Core::Vector2 bossSpawnOffset{0.0f, 1.5f};

    BossBehavior();
    ~BossBehavior() override;

    void OnClipStart(double localTime, double duration) override;

    Phase CurrentPhase() const { return phase; }
    bool HasStarted() const { return hasStarted; }
    Engine::Core::Vector2 ArenaCenter() const { return center; }
    Enemy::EnemyBehavior* SpawnedBoss() const { return boss.Get(); }

private:
    void StartFight();
    void RaiseArena();
    void SpawnBoss();
    void OnBossDied(Enemy::EnemyBehavior* dead);
    // Runs `action` after `seconds` of game time unless this clip is gone by then.
    void After(float seconds, void (BossBehavior::*action)());

    bool hasStarted = false;
    Phase phase = Phase::Idle;
    Engine::Core::Vector2 center{};
    Engine::Core::Ref<Enemy::EnemyBehavior> boss;
    std::size_t fightIndex = 0;
    float spawnTime = 0.0f;
    std::shared_ptr<BossBehavior*> self;
    std::vector<std::shared_ptr<Easing::IEasingCoroutine>> timers;
};

} // namespace Fernhollow::Bossfight
