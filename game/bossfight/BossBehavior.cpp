/*
 * Runs one boss fight as a chain of delayed steps. OnClipStart shows the warning, StartFight
 * pauses the timeline, RaiseArena clears the crowd and puts up the fence and the red circle,
 * SpawnBoss follows when the circle is done, and OnBossDied undoes the arena and resumes the
 * timeline. The steps share the phase, the arena center and the fight index. Each step looks its
 * managers up again, since time passes in between.
 */
#include "game/bossfight/BossBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/timeline/TimelineDirector.h"
#include "game/bossfight/BossArena.h"
#include "game/bossfight/BossfightManager.h"
#include "game/common/StageData.h"
#include "game/common/pools/PoolsDatabase.h"
#include "game/common/pools/PoolsManager.h"
#include "game/easing/EasingExtensions.h"
#include "game/easing/EasingManager.h"
#include "game/gameplay/enemies/EnemiesSpawner.h"
#include "game/gameplay/enemies/EnemyBehavior.h"
#include "game/gameplay/enemies/WarningCircleBehavior.h"
#include "game/gameplay/field/StageFieldManager.h"
#include "game/localization/ContentNames.h"
#include "game/run/StageController.h"
#include "game/ui/GameScreenBehavior.h"

#include <string>

namespace Fernhollow::Bossfight {

using Easing::EasingManager;
using Engine::Core::Log;

// The shared cell holds a pointer to this object. Delayed callbacks keep only a weak reference to
// the cell, which lets them find out whether the behavior still exists.
BossBehavior::BossBehavior() : self(std::make_shared<BossBehavior*>(this)) {}

// The cell is cleared before the timers are stopped, so a callback that still gets to run finds
// null and does nothing. This also covers the callbacks given to the warning circle and the
// spawner, which are not in the timers list.
BossBehavior::~BossBehavior()
{
    *self = nullptr;
    for (const auto& timer : timers) {
        Easing::EasingExtensions::StopIfExists(timer);
    }
}

void BossBehavior::After(float seconds, void (BossBehavior::*action)())
{
    std::weak_ptr<BossBehavior*> weak = self;
    auto run = [weak, action]() {
        if (auto alive = weak.lock(); alive && *alive != nullptr) {
            ((*alive)->*action)();
        }
    };
    // Zero seconds means the next frame, not at once, so the action does not run inside its
    // caller. The handle is kept for the destructor to stop.
    timers.push_back(seconds > 0.0f ? EasingManager::DoAfter(seconds, run) : EasingManager::DoNextFrame(run));
}

void BossBehavior::OnClipStart(double localTime, double duration)
{
    (void)localTime;
    (void)duration;
    // The director tells the clip again when it resumes after the fight.
    if (hasStarted) {
        return;
    }
    hasStarted = true;
    const BossfightManager* bossfights = StageController::BossfightManager();
    if (bossfights == nullptr || bossfights->GetBossData(bossType) == nullptr) {
        Log::Warning("No boss fight is authored for boss kind " + std::string(BossTypeName(bossType)) +
                     "; the clip passes without a fight");
        // The timeline has not been paused at this point, so skipping the fight needs no cleanup.
        phase = Phase::Done;
        return;
    }
    phase = Phase::Warning;
    if (UI::GameScreenBehavior* screen = StageController::GameScreen()) {
        screen->ShowBossfightWarning();
    }
    BossArena::PlaySound(BOSS_WARNING_HASH);
    After(warningDuration, &BossBehavior::StartFight);
}

void BossBehavior::StartFight()
{
    phase = Phase::Arena;
    // The later delays run on EasingManager rather than on the playhead, so the fight goes on
    // while the timeline stands still.
    if (Engine::Timeline::TimelineDirector* director = StageController::Director()) {
        director->Pause();
    }
    if (UI::GameScreenBehavior* screen = StageController::GameScreen()) {
        screen->HideBossFightWarning();
    }
    After(0.0f, &BossBehavior::RaiseArena);
}

void BossBehavior::RaiseArena()
{
    Enemy::EnemiesSpawner* spawner = StageController::EnemiesSpawner();
    if (spawner != nullptr) {
        spawner->KillEveryEnemy();
    }
    if (Field::StageFieldManager* field = StageController::FieldManager()) {
        // The number of the boss type selects the fence, and CreateBossfightManager stores the
        // fence templates under the same number. The returned center places both the circle and
        // the boss; without a field manager it stays (0, 0).
        center = field->SpawnFence(static_cast<std::int32_t>(bossType), bossSpawnOffset);
        const auto& stage = StageController::Stage();
        if (stage && stage->RemovePropFromBossfight() && stage->SpawnProp()) {
            field->RemovePropFromFence();
        }
    }
    std::weak_ptr<BossBehavior*> weak = self;
    const BossType type = bossType;
    // The callback captures only the type and finds the managers again when it fires 0.3 seconds
    // later. The name goes to the screen as a callable, so it is looked up when asked for and not
    // fixed here.
    timers.push_back(EasingManager::DoAfter(HEALTH_BAR_DELAY, [type]() {
        const BossfightManager* bossfights = StageController::BossfightManager();
        UI::GameScreenBehavior* screen = StageController::GameScreen();
        if (bossfights != nullptr && screen != nullptr) {
            if (const BossfightData* data = bossfights->GetBossData(type)) {
                screen->ShowBossHealthBar([type, authored = data->DisplayName()] {
                    return Localization::ContentNames::BossName(type, authored);
                });
            }
        }
    }));
    Pool::PoolsManager* pools = StageController::PoolsManager();
    auto* circle = pools != nullptr
        ? pools->GetEntity<Enemy::WarningCircleBehavior>(Pool::PoolsDatabase::WARNING_CIRCLE)
        : nullptr;
    if (circle != nullptr) {
        circle->GetTransform()->SetPosition({center.x, center.y, 0.0f});
        circle->Play(WARNING_CIRCLE_SIZE, bossRedCircleSpawnDuration, bossRedCircleStayDuration, [weak]() {
            if (auto alive = weak.lock(); alive && *alive != nullptr) {
                (*alive)->SpawnBoss();
            }
        });
    } else {
        Log::Error("No \"Warning Circle\" pool; the boss appears unannounced");
        // Waits as long as the circle would have grown and stayed: 1 + 2 = 3 seconds with the
        // default durations.
        After(bossRedCircleSpawnDuration + bossRedCircleStayDuration, &BossBehavior::SpawnBoss);
    }
    if (spawner != nullptr) {
        spawner->SetIsBossfightActive(true);
    }
    if (BossfightManager* bossfights = StageController::BossfightManager()) {
        // FightWon needs this index when the boss dies, so it is kept until then.
        fightIndex = bossfights->FightStarted(bossType);
    }
}

void BossBehavior::SpawnBoss()
{
    Enemy::EnemiesSpawner* spawner = StageController::EnemiesSpawner();
    const BossfightManager* bossfights = StageController::BossfightManager();
    const BossfightData* data = bossfights != nullptr ? bossfights->GetBossData(bossType) : nullptr;
    if (spawner == nullptr || data == nullptr) {
        return;
    }
    std::weak_ptr<BossBehavior*> weak = self;
    Enemy::EnemyBehavior* spawned =
        spawner->SpawnBoss(data->BossTemplate(), center, [weak](Enemy::EnemyBehavior* dead) {
            if (auto alive = weak.lock(); alive && *alive != nullptr) {
                (*alive)->OnBossDied(dead);
            }
        });
    if (spawned == nullptr) {
        Log::Error("Boss " + std::string(BossTypeName(bossType)) + " could not be built; the fight ends");
        // Ending through OnBossDied takes the fence down and resumes the timeline, which would
        // otherwise stay paused with no boss to defeat.
        OnBossDied(nullptr);
        return;
    }
    phase = Phase::Fight;
    spawnTime = BossArena::GameTime();
    Log::Info("Boss " + std::string(BossTypeName(bossType)) + " appears");
    boss = spawned->SelfRef<Enemy::EnemyBehavior>();
    spawned->SetShouldSpawnChestOnDeath(shouldSpawnChest);
    if (UI::GameScreenBehavior* screen = StageController::GameScreen()) {
        screen->LinkBossToHealthbar(spawned);
    }
}

void BossBehavior::OnBossDied(Enemy::EnemyBehavior* dead)
{
    phase = Phase::Done;
    if (dead != nullptr) {
        // Adding 0.5 before the cast rounds to the nearest second: 41.6 becomes 42.
        const int seconds = static_cast<int>(BossArena::GameTime() - spawnTime + 0.5f);
        Log::Info("Boss " + std::string(BossTypeName(bossType)) + " is defeated after " + std::to_string(seconds) +
                  " s");
    }
    if (UI::GameScreenBehavior* screen = StageController::GameScreen()) {
        screen->HideBossHealthbar();
    }
    if (Field::StageFieldManager* field = StageController::FieldManager()) {
        field->RemoveFence();
    }
    if (Engine::Timeline::TimelineDirector* director = StageController::Director()) {
        director->Play();
    }
    if (Enemy::EnemiesSpawner* spawner = StageController::EnemiesSpawner()) {
        spawner->SetIsBossfightActive(false);
    }
    if (BossfightManager* bossfights = StageController::BossfightManager()) {
        bossfights->FightWon(fightIndex);
    }
}

} // namespace Fernhollow::Bossfight
