#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/common/PresetData.h"
#include "game/common/StageData.h"
#include "game/common/StagesDatabase.h"

#include <memory>
#include <optional>

namespace Engine::Timeline {
class TimelineDirector;
}

// The in-run services the controller starts and hands out. The game scene
// builder fills their slots and names any it leaves empty as an error.
namespace Fernhollow::Enemy {
class EnemiesSpawner;
}
namespace Fernhollow::Field {
class StageFieldManager;
}
namespace Fernhollow::Drops {
class ExperienceManager;
class DropManager;
} // namespace Fernhollow::Drops
namespace Fernhollow::Abilities {
class AbilityManager;
}
namespace Fernhollow::Pool {
class PoolsManager;
}
namespace Fernhollow::Gameplay {
class CameraManager;
}
namespace Fernhollow::Bossfight {
class BossfightManager;
}
namespace Fernhollow::UI {
class WorldSpaceTextManager;
class GameScreenBehavior;
class StageFailedScreen;
class StageCompleteScreen;
} // namespace Fernhollow::UI

namespace Fernhollow {

class StageSave;

// Root of the game scene: picks the stage the lobby selected, gives its
// timeline to the director, starts the in-run services in a fixed order,
// starts the timeline at the right moment and ends the run when the timeline
// stops, the player dies or the player leaves. While the scene is loaded it is
// the registry of the in-run services.
class StageController : public Engine::Core::Component {
public:
    // Authored, in this order.
    std::shared_ptr<const StagesDatabase> database;
    Engine::Timeline::TimelineDirector* director = nullptr;
    Enemy::EnemiesSpawner* spawner = nullptr;
    Field::StageFieldManager* fieldManager = nullptr;
    Drops::ExperienceManager* experienceManager = nullptr;
    Drops::DropManager* dropManager = nullptr;
    Abilities::AbilityManager* abilityManager = nullptr;
    Pool::PoolsManager* poolsManager = nullptr;
    UI::WorldSpaceTextManager* worldSpaceTextManager = nullptr;
    Gameplay::CameraManager* cameraManager = nullptr;
    Bossfight::BossfightManager* bossfightManager = nullptr;
    UI::GameScreenBehavior* gameScreen = nullptr;
    UI::StageFailedScreen* stageFailedScreen = nullptr;
    UI::StageCompleteScreen* stageCompletedScreen = nullptr;
    // When set: start time, level and abilities come from it.
    std::optional<PresetData> testingPreset;

    static StageController* Instance() { return instance.Get(); }
    // The stage being played, or the last one played once the scene is gone.
    static const std::shared_ptr<const StageData>& Stage() { return stage; }
    // The start sequence selects it from the database; a registry without a start is given one.
    static void SetStage(std::shared_ptr<const StageData> value) { stage = std::move(value); }

    // The services of the live controller; null without one.
    static Enemy::EnemiesSpawner* EnemiesSpawner();
    static Drops::ExperienceManager* ExperienceManager();
    static Abilities::AbilityManager* AbilityManager();
    static Field::StageFieldManager* FieldManager();
    static Engine::Timeline::TimelineDirector* Director();
    static Pool::PoolsManager* PoolsManager();
    static UI::WorldSpaceTextManager* WorldSpaceTextManager();
    static Gameplay::CameraManager* CameraController();
    static Drops::DropManager* DropManager();
    static UI::GameScreenBehavior* GameScreen();
    static Bossfight::BossfightManager* BossfightManager();

    // Stage complete; subscribed to the director's stopped event.
    void TimelineStopped(Engine::Timeline::TimelineDirector& stoppedDirector);
    // Stage failed; subscribed to the player's death.
    void OnGameFailed();
    // Revive after death (the failed screen's revive button).
    static void ResurrectPlayer();
    // Leave for the main menu (the failed screen's and the pause window's exit buttons).
    static void ReturnToMainMenu();

    // A revive hits every live enemy with this many times the player's damage.
    static constexpr float REVIVE_DAMAGE_MULTIPLIER = 1000.0f;

    // Where a run starts on the timeline: the preset's time when there is a
    // preset, else the saved time pulled back to the start of the boss clip it
    // falls in.
    static double StartTime(const Engine::Timeline::TimelineDirector& timelineDirector, float savedTime,
                            const PresetData* preset);
    // The start of the first boss clip (track order, then clip order) whose
    // span, both ends included, holds `time`; `time` itself when none does.
    static double SnapToBossStart(const Engine::Timeline::TimelineDirector& timelineDirector, double time);

    // Clears the static state (tests start from a fresh process).
    static void ResetStatics();

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    // Start sequence, one step per in-run service (each reports when its service is missing).
    bool SelectStage();
    void InitSpawner();
    void InitExperience();
    void InitDrops();
    void InitField();
    void InitAbilities();
    void InitCamera();
    void SubscribePlayerDeath();

    // End-of-run steps that reach the screens, the player and the spawner.
    void HideGameScreen();
    void ShowStageCompleteScreen();
    void ShowStageFailedScreen();
    static void DealDamageToAllEnemies();
    static void ShowGameScreen();
    static void RevivePlayer();

    void SaveRun();

    static inline Engine::Core::Ref<StageController> instance;
    static inline std::shared_ptr<const StageData> stage;

    StageSave* stageSave = nullptr;
    Engine::Core::Ref<Engine::Timeline::TimelineDirector> subscribedDirector;
    Engine::Core::EventToken stoppedToken = 0;
};

} // namespace Fernhollow
