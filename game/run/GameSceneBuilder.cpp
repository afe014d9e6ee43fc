/*
 * Assembles a game scene in code: a root object with the stage controller, and below it the
 * player, camera, managers and UI wired into the controller's fields. Authored content is loaded
 * once per content directory and kept in static maps, so later builds reuse it. Building runs
 * under an awake hold, because components read fields on waking that are filled only in later
 * steps. The full Build ends by listing service slots that are still empty.
 */
#include "game/run/GameSceneBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/timeline/TimelineDirector.h"
#include "game/abilities/AbilityTemplates.h"
#include "game/abilities/area/AreaTemplates.h"
#include "game/bossfight/BossTemplates.h"
#include "game/bossfight/BossfightManager.h"
#include "game/common/pools/PoolsDatabase.h"
#include "game/common/pools/PoolsManager.h"
#include "game/gameplay/drops/DropTemplates.h"
#include "game/gameplay/drops/ExperienceManager.h"
#include "game/gameplay/drops/ExperienceTemplates.h"
#include "game/gameplay/enemies/EnemiesFactory.h"
#include "game/gameplay/enemies/EnemiesSpawner.h"
#include "game/gameplay/enemies/WarningCircleTemplate.h"
#include "game/gameplay/field/FieldTemplates.h"
#include "game/gameplay/player/CharactersDatabase.h"
#include "game/gameplay/player/PlayerBehavior.h"
#include "game/gameplay/player/PlayerTemplates.h"
#include "game/run/GameController.h"
#include "game/run/StageController.h"
#include "game/ui/GameScreenBehavior.h"
#include "game/ui/GameUIFactory.h"
#include "game/ui/worldtext/WorldTextTemplates.h"

#include <filesystem>
#include <map>

namespace Fernhollow {

namespace {

// The map is created on first use and shared by Stages and ClearCache.
std::map<std::string, std::shared_ptr<const StagesDatabase>>& Cache()
{
    static std::map<std::string, std::shared_ptr<const StagesDatabase>> cache;
    return cache;
}

} // namespace

// The key is the directory text as given, so two spellings of one directory are loaded separately.
// If loading throws, nothing is stored and the next call tries again.
std::shared_ptr<const Bossfight::BossfightDatabase> GameSceneBuilder::Bosses(const std::string& contentDir)
{
    static std::map<std::string, std::shared_ptr<const Bossfight::BossfightDatabase>> bossContent;
    auto bosses = bossContent.find(contentDir);
    if (bosses == bossContent.end()) {
        bosses = bossContent.emplace(contentDir, Bossfight::BossTemplates::LoadContent(contentDir)).first;
    }
    return bosses->second;
}

std::shared_ptr<const StagesDatabase> GameSceneBuilder::Stages(const std::string& contentDir)
{
    const std::string path = (std::filesystem::path(contentDir) / STAGES_DATABASE_FILE).string();
    auto& cache = Cache();
    // A hit returns shared ownership, so a database already handed out stays valid after
    // ClearCache.
    if (auto it = cache.find(path); it != cache.end()) {
        return it->second;
    }
    auto database = StagesDatabase::Load(path);
    cache.emplace(path, database);
    return database;
}

// Clears the stage databases only. Bosses, characters and enemy content sit in static maps of
// their own and stay loaded.
void GameSceneBuilder::ClearCache() { Cache().clear(); }

StageController* GameSceneBuilder::Build(const std::string& contentDir, std::optional<PresetData> testingPreset)
{
    // Spans both steps below. The inner functions take holds of their own, but without this one
    // the stage controller could wake between them, before AddServices has filled its fields.
    Engine::Core::World::AwakeHold hold;
    StageController* controller = Build(Stages(contentDir), std::move(testingPreset));
    AddServices(*controller, contentDir);
    // Every service is reached through a registry slot; an empty one is a fault of this build.
    const std::vector<std::string> missing = MissingServices(*controller);
    // Empty slots are reported in a single message and the controller is still returned, so the
    // caller gets a scene even when something is missing.
    if (!missing.empty()) {
        std::string names;
        for (const std::string& name : missing) {
            names += (names.empty() ? "" : ", ") + name;
        }
        Engine::Core::Log::Error("The game scene was built without these services: " + names);
    }
    return controller;
}

namespace {

// Reads the character file on the first request for a directory; later scenes share that one
// database.
std::shared_ptr<const Gameplay::CharactersDatabase> Characters(const std::string& contentDir)
{
    static std::map<std::string, std::shared_ptr<const Gameplay::CharactersDatabase>> cache;
    if (auto it = cache.find(contentDir); it != cache.end()) {
        return it->second;
    }
    const std::filesystem::path root(contentDir);
    auto database = std::make_shared<const Gameplay::CharactersDatabase>(
        Gameplay::CharactersDatabase::Load(root / "characters" / "characters.json", root));
    cache.emplace(contentDir, database);
    return database;
}

} // namespace

// Collects the names of empty slots in a fixed order, and an empty result means everything is in
// place. It only tests pointers, so it can run while the scene is still held asleep.
std::vector<std::string> GameSceneBuilder::MissingServices(const StageController& controller)
{
    std::vector<std::string> missing;
    const auto check = [&missing](bool filled, const char* name) {
        if (!filled) {
            missing.emplace_back(name);
        }
    };
    // The database and director are set by the Build overload that takes a database; the other
    // controller fields in this group are checked after AddServices has run.
    check(controller.database != nullptr, "StageController::database");
    check(controller.director != nullptr, "StageController::Director");
    check(controller.spawner != nullptr, "StageController::EnemiesSpawner");
    check(controller.fieldManager != nullptr, "StageController::FieldManager");
    check(controller.experienceManager != nullptr, "StageController::ExperienceManager");
    check(controller.dropManager != nullptr, "StageController::DropManager");
    check(controller.abilityManager != nullptr, "StageController::AbilityManager");
    check(controller.poolsManager != nullptr, "StageController::PoolsManager");
    check(controller.worldSpaceTextManager != nullptr, "StageController::WorldSpaceTextManager");
    check(controller.cameraManager != nullptr, "StageController::CameraController");
    check(controller.bossfightManager != nullptr, "StageController::BossfightManager");
    check(controller.gameScreen != nullptr, "StageController::GameScreen");
    check(controller.stageFailedScreen != nullptr, "StageController::stageFailedScreen");
    check(controller.stageCompletedScreen != nullptr, "StageController::stageCompletedScreen");
    // From here on the slots belong to GameController and this builder does not fill them. Gold
    // and TempGold are set in its Start, so a scene built before that ran reports both.
    check(GameController::SaveManager() != nullptr, "GameController::SaveManager");
    check(GameController::AudioManager() != nullptr, "GameController::AudioManager");
    check(GameController::VibrationManager() != nullptr, "GameController::VibrationManager");
    check(GameController::InputManager() != nullptr, "GameController::InputManager");
    check(GameController::GetCurrenciesManager() != nullptr, "GameController::CurrenciesManager");
    check(GameController::GetUpgradesManager() != nullptr, "GameController::UpgradesManager");
    check(GameController::GetProjectSettings() != nullptr, "GameController::ProjectSettings");
    check(GameController::Gold() != nullptr, "GameController::Gold");
    check(GameController::TempGold() != nullptr, "GameController::TempGold");
    return missing;
}

// Creates the services under the controller's object and stores each in its field. The order
// matters: the camera needs the player's transform, the UI needs the ability manager, and the
// links back to the UI need the experience manager and the spawner to exist already.
void GameSceneBuilder::AddServices(StageController& controller, const std::string& contentDir)
{
    using Engine::Core::GameObject;
    // The pools manager is created first but gets its pool list last, so it must not wake in
    // between.
    Engine::Core::World::AwakeHold hold;
    Engine::Core::Transform* root = controller.GetTransform();

    GameObject* pools = GameObject::Create("Pools");
    pools->GetTransform()->SetParent(root, false);
    controller.poolsManager = pools->AddComponent<Pool::PoolsManager>();

    Gameplay::PlayerBehavior* player =
        Gameplay::PlayerTemplates::CreatePlayer(root, Characters(contentDir), contentDir);
    player->takesNoDamage = invinciblePlayer;
    controller.cameraManager = Gameplay::PlayerTemplates::CreateCamera(root, player->GetTransform());
    controller.worldSpaceTextManager = UI::WorldTextTemplates::CreateWorldSpaceTextManager(root);
    // Enemy content is kept for the whole process, keyed by directory, so only the first build for
    // a directory pays for loading it.
    static std::map<std::string, Enemy::EnemiesFactory::Content> enemyContent;
    auto content = enemyContent.find(contentDir);
    if (content == enemyContent.end()) {
        content = enemyContent.emplace(contentDir, Enemy::EnemiesFactory::LoadContent(contentDir)).first;
    }
    controller.spawner = Enemy::EnemiesFactory::CreateEnemiesSpawner(root, content->second.database);
    controller.bossfightManager = Bossfight::BossTemplates::CreateBossfightManager(root, Bosses(contentDir));
    controller.fieldManager = Field::FieldTemplates::CreateFieldManager(root, contentDir);
    controller.experienceManager = Drops::ExperienceTemplates::CreateExperienceManager(root, contentDir);
    controller.dropManager = Drops::DropTemplates::CreateDropManager(root, contentDir);
    controller.abilityManager = Abilities::AbilityTemplates::CreateAbilityManager(root, contentDir);

    UI::GameUI ui = UI::GameUIFactory::CreateGameUI(controller.abilityManager);
    controller.gameScreen = ui.gameScreen;
    controller.stageFailedScreen = ui.stageFailedScreen;
    controller.stageCompletedScreen = ui.stageCompleteScreen;
    // These two links run from the services back to the UI, so they can be set only now that both
    // sides exist.
    controller.experienceManager->experienceUI = ui.experienceUI;
    controller.spawner->enemiesDiedLabel = ui.KillCounter();

    // The named pools clone templates registered above; they fill when the pools manager wakes.
    Enemy::WarningCircleTemplate::Register();
    Abilities::AreaTemplates::Register(contentDir);
    // Set last, yet still before the hold taken at the top is released, so the list is in place
    // when the manager wakes.
    controller.poolsManager->preloadedPools =
        Pool::PoolsDatabase::Load(std::filesystem::path(contentDir) / Pool::PoolsDatabase::FILE);
}

// Builds just the root with its timeline director and stage controller, from a database the caller
// supplies. The services are left out; the overload taking a content directory adds them
// afterwards.
StageController* GameSceneBuilder::Build(std::shared_ptr<const StagesDatabase> database,
                                         std::optional<PresetData> testingPreset)
{
    // Authored fields go in before anything wakes up, also outside a scene load.
    Engine::Core::World::AwakeHold hold;
    Engine::Core::GameObject* root = Engine::Core::GameObject::Create(STAGE_OBJECT_NAME);
    auto* director = root->AddComponent<Engine::Timeline::TimelineDirector>();
    auto* controller = root->AddComponent<StageController>();
    controller->database = std::move(database);
    controller->director = director;
    controller->testingPreset = std::move(testingPreset);
    return controller;
}

} // namespace Fernhollow
