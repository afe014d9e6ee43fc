/*
 * Assembles the stage's root object with its timeline director and controller, and gives the
 * controller a stage database that is loaded once per path and shared. Building from a content
 * directory goes through the cache; building from a database skips it and can carry a testing
 * preset.
 */
#include "game/core/GameSceneBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/timeline/TimelineDirector.h"
#include "game/core/GameController.h"
#include "game/core/StageController.h"

#include <filesystem>
#include <map>

namespace Fernhollow {

namespace {

std::map<std::string, std::shared_ptr<const StagesDatabase>>& Cache()
{
    static std::map<std::string, std::shared_ptr<const StagesDatabase>> cache;
    return cache;
}

// Answers false when there is no stage. As a plain function it holds nothing of the scene, so the
// pointer stored in GameController stays valid after the controller is gone.
bool LastStageUsesCustomMusic()
{
    const auto& stage = StageController::Stage();
    return stage && stage->UseCustomMusic();
}

} // namespace

std::shared_ptr<const StagesDatabase> GameSceneBuilder::Stages(const std::string& contentDir)
{
    const std::string path = (std::filesystem::path(contentDir) / STAGES_DATABASE_FILE).string();
    auto& cache = Cache();
    // The key is the path as text, so two spellings of one directory load two copies.
    if (auto it = cache.find(path); it != cache.end()) {
        return it->second;
    }
    auto database = StagesDatabase::Load(path);
    cache.emplace(path, database);
    return database;
}

// A database still held through a shared pointer elsewhere lives on; the next call to Stages loads
// a new one.
void GameSceneBuilder::ClearCache() { Cache().clear(); }

StageController* GameSceneBuilder::Build(const std::string& contentDir) { return Build(Stages(contentDir)); }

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
    // The main-menu flow asks whether the stage just left had its own music.
    GameController::lastStageUsesCustomMusic = &LastStageUsesCustomMusic;
    return controller;
}

} // namespace Fernhollow
