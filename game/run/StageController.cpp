/*
 * Runs one play of a stage from selection to end screen. Awake publishes the instance and fetches
 * the save record; Start then picks the stage, gives its timeline to the director, initialises the
 * services and only after that sets the time and plays. A run ends in TimelineStopped or
 * OnGameFailed, which both save, swap the screens and set the time scale to zero, and
 * ResurrectPlayer sets it back to one. The static accessors reach the services through the shared
 * instance.
 */
#include "game/run/StageController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/Clock.h"
#include "engine/timeline/TimelineDirector.h"
#include "game/abilities/AbilityManager.h"
#include "game/bossfight/Boss.h"
#include "game/bossfight/BossTrack.h"
#include "game/common/helpers/ToolkitExtensions.h"
#include "game/gameplay/drops/DropManager.h"
#include "game/gameplay/drops/ExperienceManager.h"
#include "game/gameplay/enemies/EnemiesSpawner.h"
#include "game/gameplay/field/StageFieldManager.h"
#include "game/gameplay/player/CameraManager.h"
#include "game/gameplay/player/PlayerBehavior.h"
#include "game/run/GameController.h"
#include "game/save/ISaveManager.h"
#include "game/save/StageSave.h"
#include "game/ui/GameScreenBehavior.h"
#include "game/ui/StageCompleteScreen.h"
#include "game/ui/StageFailedScreen.h"

#include <algorithm>
#include <string>

namespace Fernhollow {

using Engine::Core::Log;
using Engine::Time::Clock;
using Engine::Timeline::TimelineDirector;

// Null comes back in two cases, when no controller is live and when its slot was left empty, so
// callers of these accessors have to test the result.
Enemy::EnemiesSpawner* StageController::EnemiesSpawner() { return instance ? instance->spawner : nullptr; }
Drops::ExperienceManager* StageController::ExperienceManager()
{
    return instance ? instance->experienceManager : nullptr;
}
Abilities::AbilityManager* StageController::AbilityManager() { return instance ? instance->abilityManager : nullptr; }
Field::StageFieldManager* StageController::FieldManager() { return instance ? instance->fieldManager : nullptr; }
TimelineDirector* StageController::Director() { return instance ? instance->director : nullptr; }
Pool::PoolsManager* StageController::PoolsManager() { return instance ? instance->poolsManager : nullptr; }
UI::WorldSpaceTextManager* StageController::WorldSpaceTextManager()
{
    return instance ? instance->worldSpaceTextManager : nullptr;
}
Gameplay::CameraManager* StageController::CameraController() { return instance ? instance->cameraManager : nullptr; }
Drops::DropManager* StageController::DropManager() { return instance ? instance->dropManager : nullptr; }
UI::GameScreenBehavior* StageController::GameScreen() { return instance ? instance->gameScreen : nullptr; }
Bossfight::BossfightManager* StageController::BossfightManager()
{
    return instance ? instance->bossfightManager : nullptr;
}

void StageController::Awake()
{
    instance = SelfRef<StageController>();
    Save::ISaveManager* save = GameController::SaveManager();
    // A missing save service and a missing record both leave stageSave null. The run still goes
    // ahead, which is why each later use of the pointer tests it first.
    stageSave = save ? save->GetSave<StageSave>("Stage") : nullptr;
    if (!stageSave) {
        Log::Error("StageController: the stage record is unavailable; the run starts from the first stage at time 0 "
                   "and will not be saved");
    }
}

// The two early returns leave every service uninitialised and the timeline stopped. Past them, a
// missing service is logged by its own step and the remaining steps still run.
void StageController::Start()
{
    if (!SelectStage()) {
        return;
    }
    if (!director) {
        Log::Error("StageController: no timeline director; the stage cannot be played");
        return;
    }
    // The asset has to be set before StartTime is called below, because that looks up the boss
    // clips through the director.
    director->SetAsset(stage->Timeline());
    InitSpawner();
    InitExperience();
    InitDrops();
    InitField();
    InitAbilities();
    InitCamera();
    SubscribePlayerDeath();
    // OnDisable unsubscribes through this reference, so it reaches the director that was
    // subscribed to even if the public field has been changed since.
    subscribedDirector = director->SelfRef<TimelineDirector>();
    // The handler captures a Ref and tests it, so a stop that arrives after the controller is gone
    // does nothing. Subscribing before Play means that a stop raised early in playback is not
    // missed.
    stoppedToken = director->stopped.Subscribe([self = SelfRef<StageController>()](TimelineDirector& stoppedDirector) {
        if (self) {
            self->TimelineStopped(stoppedDirector);
        }
    });
    const double time =
        StartTime(*director, stageSave ? stageSave->Time() : 0.0f, testingPreset ? &*testingPreset : nullptr);
    // The time is set before Play so that playback begins at the chosen moment and not at the
    // director's previous one.
    director->SetTime(time);
    director->Play();
    if (stage->UseCustomMusic()) {
        GameController::ChangeMusic(stage->MusicName());
    }
}

bool StageController::SelectStage()
{
    // A null database counts as one with no stages and takes the same error path.
    const int count = database ? database->StagesCount() : 0;
    if (count == 0) {
        Log::Error("StageController: the stage database has no stages; there is nothing to play");
        return false;
    }
    // Without a record the first stage is chosen. The clamp below needs a count of at least 1,
    // which the return above ensures. With 5 stages, a saved id of 7 plays stage 4 and a saved id
    // of -1 plays stage 0.
    const int selected = stageSave ? stageSave->SelectedStageId() : 0;
    // The lobby keeps the id in range; a save that says otherwise plays the
    // nearest real stage rather than none. The record itself is left as it is:
    // the selection belongs to the lobby.
    const int id = std::clamp(selected, 0, count - 1);
    if (id != selected) {
        Log::Error("StageController: selected stage id " + std::to_string(selected) + " is outside 0.." +
                   std::to_string(count - 1) + "; playing stage " + std::to_string(id) + " instead");
    }
    stage = database->GetStage(id);
    return true;
}

// A preset's time is used exactly as given, without the boss snap, so a preset can start in the
// middle of a fight.
double StageController::StartTime(const TimelineDirector& timelineDirector, float savedTime, const PresetData* preset)
{
    if (preset) {
        return preset->StartTime();
    }
    return SnapToBossStart(timelineDirector, savedTime);
}

double StageController::SnapToBossStart(const TimelineDirector& timelineDirector, double time)
{
    // A continued run never resumes mid-fight: it fights that boss again from the start.
    for (const auto* clip :
         Extensions::ToolkitExtensions::GetClips<Timeline::BossTrack, Timeline::Boss>(timelineDirector)) {
        // For a boss clip from 120 to 150, a saved time of 135 or of exactly 150 gives 120, while
        // 151 is returned unchanged.
        if (clip->Start() <= time && time <= clip->End()) {
            return clip->Start();
        }
    }
    return time;
}

void StageController::InitSpawner()
{
    if (!spawner) {
        Log::Error("StageController: no enemies spawner; waves spawn nothing");
        return;
    }
    spawner->Init(director);
}

void StageController::InitExperience()
{
    if (!experienceManager) {
        Log::Error("StageController: no experience manager; level and experience are not restored");
        return;
    }
    experienceManager->Init(testingPreset);
}

void StageController::InitDrops()
{
    if (!dropManager) {
        Log::Error("StageController: no drop manager; pickups are not prepared");
        return;
    }
    dropManager->Init();
}

void StageController::InitField()
{
    if (!fieldManager) {
        Log::Error("StageController: no stage field manager; the field is not built");
        return;
    }
    // The stage is dereferenced without a test, so this step depends on SelectStage having
    // succeeded earlier in Start.
    fieldManager->Init(*stage, director);
}

void StageController::InitAbilities()
{
    Gameplay::PlayerBehavior* player = Gameplay::PlayerBehavior::Player();
    // Both are needed because the player's data goes into Init. If either is missing, the preset's
    // chests are skipped as well.
    if (!abilityManager || !player) {
        Log::Error("StageController: the ability manager or the player is missing; no abilities are granted");
        return;
    }
    abilityManager->Init(testingPreset ? &*testingPreset : nullptr, player->Data());
    // A preset's chests lie beside the player from the start (a boss is the only other way to one).
    if (testingPreset && dropManager) {
        // Offsets are relative to the player and the chest is put at z 0: a player at (3, 2) and
        // an offset of (1, -1) give (4, 1, 0). Start runs InitDrops before this step, so the drop
        // manager is already prepared.
        const Engine::Core::Vector3 at = player->GetTransform()->Position();
        for (const Engine::Core::Vector2& offset : testingPreset->Chests()) {
            dropManager->Drop(Drops::DropType::Chest, {at.x + offset.x, at.y + offset.y, 0.0f});
        }
    }
}

void StageController::InitCamera()
{
    if (!cameraManager) {
        Log::Error("StageController: no camera manager; the spotlight colours are not applied");
        return;
    }
    cameraManager->Init(*stage);
}

void StageController::SubscribePlayerDeath()
{
    Gameplay::PlayerBehavior* player = Gameplay::PlayerBehavior::Player();
    if (!player) {
        Log::Error("StageController: no player; a death cannot fail the stage");
        return;
    }
    auto self = SelfRef<StageController>();
    // No token is kept for this subscription; the test of the captured Ref is what keeps a later
    // death from calling into a controller that is gone.
    player->AddOnPlayerDied([self] {
        if (self) {
            self->OnGameFailed();
        }
    });
}

void StageController::TimelineStopped(TimelineDirector& stoppedDirector)
{
    (void)stoppedDirector;
    // A stop that arrives while the object is inactive does not count as completing the stage: the
    // playing flag stays as it was, nothing is saved and no screen appears.
    if (!GetGameObject() || !GetGameObject()->ActiveInHierarchy()) {
        return;
    }
    // The flag is cleared before SaveRun so that the saved record already says that no run is in
    // progress.
    if (stageSave) {
        stageSave->SetIsPlaying(false);
    }
    SaveRun();
    HideGameScreen();
    ShowStageCompleteScreen();
    Clock::SetTimeScale(0.0f);
}

void StageController::OnGameFailed()
{
    // Scaled time is stopped first, ahead of the save and the screen change. As in
    // TimelineStopped, the playing flag has to be cleared before SaveRun.
    Clock::SetTimeScale(0.0f);
    if (stageSave) {
        stageSave->SetIsPlaying(false);
    }
    SaveRun();
    HideGameScreen();
    ShowStageFailedScreen();
}

// The enemies are hit before the player is revived, and time resumes last, so scaled time stands
// still until the player is back.
void StageController::ResurrectPlayer()
{
    DealDamageToAllEnemies();
    ShowGameScreen();
    RevivePlayer();
    Clock::SetTimeScale(1.0f);
}

void StageController::ReturnToMainMenu() { GameController::LoadMainMenu(); }

void StageController::SaveRun()
{
    if (Save::ISaveManager* save = GameController::SaveManager()) {
        save->Save(true);
    } else {
        Log::Error("StageController: the save service is not registered; the end of the run is not saved");
    }
}

void StageController::HideGameScreen()
{
    if (gameScreen) {
        gameScreen->Hide();
    }
}

void StageController::ShowStageCompleteScreen()
{
    if (stageCompletedScreen) {
        stageCompletedScreen->Show();
    } else {
        Log::Info("StageController: the stage is complete");
    }
}

void StageController::ShowStageFailedScreen()
{
    if (stageFailedScreen) {
        stageFailedScreen->Show();
    } else {
        Log::Info("StageController: the stage is failed");
    }
}

void StageController::DealDamageToAllEnemies()
{
    // Clears the ground around the revived player.
    Enemy::EnemiesSpawner* enemies = EnemiesSpawner();
    Gameplay::PlayerBehavior* player = Gameplay::PlayerBehavior::Player();
    if (enemies && player) {
        // A player with damage 12 deals 12 * 1000 = 12000 to the enemies.
        enemies->DealDamageToAllEnemies(player->Damage() * REVIVE_DAMAGE_MULTIPLIER);
    }
}

void StageController::ShowGameScreen()
{
    if (UI::GameScreenBehavior* screen = GameScreen()) {
        screen->Show();
    }
}

void StageController::RevivePlayer()
{
    if (Gameplay::PlayerBehavior* player = Gameplay::PlayerBehavior::Player()) {
        player->Revive();
    }
}

void StageController::OnDisable()
{
    // A token of 0 means that nothing is subscribed, as after a Start that returned early.
    // Clearing both fields below makes a second call do nothing.
    if (stoppedToken != 0 && subscribedDirector) {
        subscribedDirector->stopped.Unsubscribe(stoppedToken);
    }
    stoppedToken = 0;
    subscribedDirector.Reset();
}

void StageController::ResetStatics()
{
    instance.Reset();
    // The stage is static and outlives the controller, so it has to be cleared separately from the
    // instance.
    stage.reset();
}

} // namespace Fernhollow
