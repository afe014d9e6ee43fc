#include "game/core/GameScenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/core/GameController.h"
#include "game/core/ProjectSettings.h"
#include "game/easing/EasingManager.h"
#include "game/save/SaveManager.h"

namespace Fernhollow {

using Engine::Core::GameObject;
using Engine::Core::Scene;
using Engine::Core::SceneManager;

namespace {
std::string contentDirectory;
constexpr float AUTO_SAVE_SECONDS = 30.0f;
} // namespace

const std::string& GameScenes::ContentDir() { return contentDirectory; }

void GameScenes::RegisterAll(const std::string& contentDir)
{
    contentDirectory = contentDir;
    SceneManager::AddToBuild(MAIN_MENU, [](Scene&) { BuildMainMenu(); });
    SceneManager::AddToBuild(LOADING_SCREEN, [](Scene&) { BuildLoadingScreen(); });
    SceneManager::AddToBuild(GAME, [](Scene&) { BuildGame(); });
}

void GameScenes::EnsureProcessServices()
{
    // Services that outlive every scene; their Awake keeps one copy only.
    GameObject* save = GameObject::Create("Save Manager");
    auto* saveManager = save->AddComponent<Save::SaveManager>();
    saveManager->saveType = Save::SaveType::SaveFile;
    saveManager->autoSaveEnabled = true;
    saveManager->autoSaveDelay = AUTO_SAVE_SECONDS;

    if (!Easing::EasingManager::Instance()) {
        GameObject* easing = GameObject::Create("Easing Manager");
        easing->AddComponent<Easing::EasingManager>();
        SceneManager::DontDestroyOnLoad(easing);
    }
}

void GameScenes::BuildMainMenu()
{
    EnsureProcessServices();
    GameObject* controllerObject = GameObject::Create("Game Controller");
    auto* controller = controllerObject->AddComponent<GameController>();
    controller->projectSettings = ProjectSettings::Load(contentDirectory + "/project_settings.json");
}

void GameScenes::BuildLoadingScreen() { GameObject::Create("Loading Screen"); }

void GameScenes::BuildGame() { GameObject::Create("Stage"); }

} // namespace Fernhollow
