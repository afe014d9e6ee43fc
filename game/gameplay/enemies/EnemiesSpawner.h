#pragma once

#include "engine/core/Component.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics2d/CrowdSeparation2D.h"
#include "game/common/pools/ObjectTemplate.h"
#include "game/common/pools/PoolComponent.h"
#include "game/gameplay/enemies/EnemyType.h"
#include "game/gameplay/enemies/WaveOverride.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Engine::Timeline {
class TimelineDirector;
}

namespace Fernhollow {
class StageSave;
}

namespace Fernhollow::Enemy {

class EnemiesDatabase;
class EnemyBehavior;
struct EnemyData;
struct EnemyDropData;

// The stage's one registry of living enemies. Keeps a pool per kind, places
// what the wave clips ask for just outside the view or on a ring around the
// player (where the field allows), caps the crowd, brings stragglers back in
// front of the player, answers the abilities' queries, deals bulk damage,
// rolls drops and counts kills, and spawns bosses.
class EnemiesSpawner : public Engine::Core::Component {
public:
    static constexpr std::int32_t DEFAULT_ENEMIES_CAP = 2000;
    static constexpr int MAX_PRELOAD = 100;
    static constexpr int POSITIONAL_POOL_SIZE = 10;
    static constexpr int SPAWN_ATTEMPTS = 10;
    static constexpr int LARGE_WAVE = 100;
    static constexpr float RING_MARGIN = 1.05f;
    static constexpr float SPAWN_JITTER = 0.2f;
    static constexpr float OUTSIDE_VIEW_PADDING = 0.5f;
    static constexpr float LARGE_WAVE_SPREAD = 0.1f;
    static constexpr float DROP_SCATTER = 0.2f;
    static constexpr float BOSS_DROP_SCATTER = 1.0f;
    static constexpr int TELEPORT_STRIDE_DIVISOR = 20;
    static constexpr int MAX_TELEPORT_STRIDE = 100;
    // Where the crowd pass runs among the frame's animate hooks: after the
    // updates and the tweens (knock-backs) moved the enemies, before the
    // animators and every LateUpdate that follows an enemy.
    static constexpr int CROWD_PASS_ORDER = -100;
    // Part of each overlap between two walkers undone per sweep of the
    // separation pass: firm enough that a crowd holds its shape around the
    // player, soft enough that it still jostles.
    static constexpr float CROWD_SHARE = 0.8f;

    using EnemyDiedCallback = std::function<void(EnemyBehavior*)>;
    using Pool = Fernhollow::Pool::PoolComponent<EnemyBehavior>;

    // Authored, with the defaults it is created with.
    std::shared_ptr<const EnemiesDatabase> database;
    // Shows the kill count on the in-game screen; set by the scene builder.
    std::function<void(std::int32_t)> enemiesDiedLabel;
    std::int32_t enemiesCap = DEFAULT_ENEMIES_CAP;
    bool isOffscreenTeleportEnabled = true;
    // Enemies push each other apart so a crowd spreads instead of stacking.
    bool isCrowdSeparationEnabled = true;
    float diagonalDistanceMultiplier = 1.3f;
    float teleportConeSize = 0.8f;
    std::int32_t enemiesTeleportCap = 100;

    EnemiesSpawner();
    ~EnemiesSpawner() override;

    // Once per stage, before the director plays: the kind records, a pool per
    // kind the timeline's wave tracks use (sized from their clips), and the
    // kill counter (continued from the stage save for a resumed run).
    virtual void Init(Engine::Timeline::TimelineDirector* director);

    // Wave spawn: up to `amount` enemies (fewer at the cap). onEnemyDied, when
    // given, hears the death of each of them (once per life) after the spawner.
    virtual void Spawn(EnemyType type, std::shared_ptr<const WaveOverride> waveOverride, bool circularSpawn, int amount,
                       EnemyDiedCallback onEnemyDied);
    // One enemy at a point; none at the cap.
    virtual EnemyBehavior* Spawn(EnemyType type, Engine::Core::Vector2 position, EnemyDiedCallback onEnemyDied);
    // Builds a boss (bosses are not pooled) at a point and lists it.
    virtual EnemyBehavior* SpawnBoss(const Fernhollow::Pool::ObjectTemplate& bossTemplate,
                                     Engine::Core::Vector2 position, EnemyDiedCallback onBossDied);

    // Nearest by 2D distance (the earlier on a tie); none without enemies.
    virtual EnemyBehavior* GetClosestEnemy(Engine::Core::Vector2 point);
    // An enemy seen by a camera, or none.
    virtual EnemyBehavior* GetRandomVisibleEnemy();
    // Those within radius of the point (edge included), in list order.
    virtual std::vector<EnemyBehavior*> GetEnemiesInRadius(Engine::Core::Vector2 position, float radius);
    // The same into a caller's list (cleared first), for callers that ask every frame.
    void GetEnemiesInRadius(Engine::Core::Vector2 position, float radius, std::vector<EnemyBehavior*>& result);
    // Every enemy dies at once, bosses too; counted, no drops.
    virtual void KillEveryEnemy();
    // Bombs and the revive: kills every ordinary enemy with at most that much
    // HP (rolling its drops), hurts the others, spares bosses.
    virtual void DealDamageToAllEnemies(float damage);
    virtual void OnEnemyDied(EnemyBehavior* enemy);
    virtual void OnBossDied(EnemyBehavior* boss);

    // Every living enemy, bosses included; order changes as they die.
    const std::vector<Engine::Core::Ref<EnemyBehavior>>& Enemies() const { return enemies; }
    std::size_t EnemiesCount() const { return enemies.size(); }
    std::int32_t EnemiesDiedCounter() const { return enemiesDiedCounter; }
    // Overlapping pairs of walkers the last separation pass pushed apart.
    std::size_t CrowdOverlaps() const { return crowd.LastPairCount(); }
    bool IsBossfightActive() const { return isBossfightActive; }
    void SetIsBossfightActive(bool value) { isBossfightActive = value; }
    std::int32_t EnemiesCap() const { return enemiesCap; }
    void SetEnemiesCap(std::int32_t value) { enemiesCap = value; }
    // The kind's pool, or none before it was made.
    Pool* GetPool(EnemyType type) const;
    const EnemyData* GetEnemyData(EnemyType type) const;

    // Once a frame, for every listed enemy: its walk, then one separation
    // sweep per fixed step since the last pass, then the field's walls, then
    // one transform write. Runs by itself from the frame's animate phase.
    void MoveCrowd();

protected:
    void Awake() override;
    void Update() override;
    // The crowd is spread once per fixed step, so it is as firm at 30 frames
    // a second as at 120; the sweeps wait for the frame's crowd pass.
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    Pool* PoolFor(EnemyType type, int startingSize);
    EnemyBehavior* TakeEnemy(EnemyType type, int startingSize);
    void Enlist(EnemyBehavior* enemy, const EnemyDiedCallback& onEnemyDied, bool boss);
    void Remove(EnemyBehavior* enemy);
    void ForgetAt(std::size_t index);
    void Unsubscribe(EnemyBehavior* enemy);
    void RollDrops(EnemyBehavior* enemy);
    void RollDrops(const std::vector<EnemyDropData>& drops, Engine::Core::Vector3 position);
    void CountKills(int count);
    void TeleportStragglers();
    Engine::Core::Vector2 FindSpawnPoint(bool circularSpawn, float extra, float ringRadius,
                                         Engine::Core::Vector2 playerPosition);

    std::vector<Engine::Core::Ref<EnemyBehavior>> enemies;
    std::unordered_map<EnemyType, std::unique_ptr<Pool>> enemyPools;
    std::unordered_map<EnemyType, const EnemyData*> enemyDataDictionary;
    Engine::Physics2D::CrowdSeparation2D crowd;
    // The crowd pass's hot data, one slot per listed enemy in list order, so
    // the walk, the sweeps, the walls and the write each read it in one run:
    // the separation circle, the circle's offset from the transform, the
    // walked position, and the transform with its position before the pass.
    std::vector<Engine::Physics2D::CrowdSeparation2D::Member> crowdMembers;
    std::vector<Engine::Core::Vector2> crowdOffsets;
    std::vector<Engine::Core::Vector2> crowdWalked;
    std::vector<Engine::Core::Transform*> crowdTransforms;
    std::vector<Engine::Core::Vector3> crowdFrom;
    int separationsDue = 0;
    Engine::Core::FrameHookId crowdPassHook = 0;
    std::int32_t enemiesDiedCounter = 0;
    StageSave* stageSave = nullptr;
    bool isBossfightActive = false;
};

} // namespace Fernhollow::Enemy
