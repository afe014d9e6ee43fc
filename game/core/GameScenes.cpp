/*
 * Registers the builders of the three scenes and creates the services that outlive them.
 * RegisterAll must run first: it stores the content directory and loads the audio database, which
 * the builders and the service setup read later. Building the main menu sets up the services
 * before its controller; the other two builders do not.
 */
#include "game/core/GameScenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/audio/AudioDatabase.h"
#include "game/audio/AudioManager.h"
#include "game/audio/VibrationManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIInputModule.h"
#include "game/core/GameController.h"
#include "game/input/InputAsset.h"
#include "game/input/InputManager.h"
#include "game/core/GameSceneBuilder.h"
#include "game/core/ProjectSettings.h"
#include "game/easing/EasingManager.h"
#include "game/save/SaveManager.h"

namespace Fernhollow {

using Engine::Core::GameObject;
using Engine::Core::Scene;
using Engine::Core::SceneManager;

namespace {
std::string contentDirectory;
// Null until RegisterAll has run; kept here so that the audio service can be created from it when
// the menu is built.
std::shared_ptr<Audio::AudioDatabase> audioDatabase;
constexpr float AUTO_SAVE_SECONDS = 30.0f;
} // namespace

const std::string& GameScenes::ContentDir() { return contentDirectory; }

void GameScenes::RegisterAll(const std::string& contentDir)
{
    contentDirectory = contentDir;
    // Loaded before the scenes are added, so an exception here leaves none of them registered by
    // this call.
    audioDatabase = std::make_shared<Audio::AudioDatabase>(Audio::AudioDatabase::Load(contentDir + "/audio/database.json"));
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

    // A return to the menu finds the instance and creates nothing; without a loaded database the
    // audio service is left out.
    if (!Audio::AudioManager::Instance() && audioDatabase) {
        Audio::AudioManager::CreateService(audioDatabase);
    }
    if (!Vibration::VibrationManager::Instance()) {
        GameObject* vibration = GameObject::Create("Vibration Manager");
        vibration->AddComponent<Vibration::VibrationManager>();
    }

    // The event system is made in the same branch, so it is tied to the input service: while that
    // instance exists, returning to the menu does not add a second event system.
    if (!Input::InputManager::Instance()) {
        Input::InputManager* input = Input::InputManager::CreateService(contentDirectory + "/input/fernhollow.inputactions.json");
        // One event system for every scene's UI, fed by the UI action map.
        GameObject* events = GameObject::Create("Event System");
        events->AddComponent<Engine::UI::EventSystem>();
        auto* module = events->AddComponent<Engine::UI::UIInputModule>();
        // Without an input asset the module is still added, but no actions are bound to it here.
        if (input && input->InputAsset()) {
            auto& ui = input->InputAsset()->UI();
            module->BindActions(ui.Navigate(), ui.Submit(), ui.Cancel());
        }
        SceneManager::DontDestroyOnLoad(events);
    }

    // The object survives scene loads, so without this check each return to the menu would create
    // another.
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

// The stages come through the builder's cache, so entering the game again does not read the file
// again unless the cache was cleared.
void GameScenes::BuildGame() { GameSceneBuilder::Build(ContentDir()); }

} // namespace Fernhollow
