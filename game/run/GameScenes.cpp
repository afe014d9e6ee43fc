#include "game/run/GameScenes.h"

#include "game/run/RunSummary.h"

#include "game/ads/AdsManager.h"
#include "game/ads/PrivacyViewBuilder.h"

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/LoadError.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIInputModule.h"
#include "game/audio/AudioDatabase.h"
#include "game/audio/AudioManager.h"
#include "game/audio/VibrationManager.h"
#include "game/common/GamePhysicsLayers.h"
#include "game/easing/EasingManager.h"
#include "game/gameplay/autoplay/AutoplayBot.h"
#include "game/input/InputAsset.h"
#include "game/input/InputManager.h"
#include "game/localization/Strings.h"
#include "game/meta/currencies/CurrenciesManager.h"
#include "game/meta/upgrades/UpgradesManager.h"
#include "game/run/GameController.h"
#include "game/run/GameSceneBuilder.h"
#include "game/run/ProjectSettings.h"
#include "game/run/StageContentCheck.h"
#include "game/run/StageController.h"
#include "game/save/SaveManager.h"
#include "game/ui/ButtonClickSound.h"
#include "game/ui/menu/LoadingScreenBuilder.h"
#include "game/ui/menu/MainMenuBuilder.h"
#include "game/ui/meta/MetaWindowTemplates.h"

namespace Fernhollow {

using Engine::Core::GameObject;
using Engine::Core::Scene;
using Engine::Core::SceneManager;

namespace {
std::string contentDirectory;
std::shared_ptr<Audio::AudioDatabase> audioDatabase;
std::shared_ptr<const Upgrades::UpgradesDatabase> upgradesDatabase;
// Lives as long as the process: every label listens to it.
std::unique_ptr<Localization::Strings> strings;
constexpr float AUTO_SAVE_SECONDS = 30.0f;
} // namespace

const std::string& GameScenes::ContentDir() { return contentDirectory; }

void GameScenes::RegisterAll(const std::string& contentDir)
{
    contentDirectory = contentDir;
    GamePhysicsLayers::Configure();
    audioDatabase =
        std::make_shared<Audio::AudioDatabase>(Audio::AudioDatabase::Load(contentDir + "/audio/database.json"));
    // The lobby's upgrades and characters windows check their icons.
    if (!Engine::Render::RenderSystem::Sprites().Find("upgrades/armor")) {
        LoadSprites(contentDir);
    }
    upgradesDatabase = UI::MetaWindowTemplates::RegisterAll(contentDir);
    // A text missing from a language stops the game here.
    if (!strings) {
        strings = std::make_unique<Localization::Strings>(Localization::StringTables::Load(contentDir));
    }
    strings->SetStartUpLanguage(languageOverride);
    // A broken stage stops the game here, not when its run starts.
    StageContentCheck::Check(*GameSceneBuilder::Stages(contentDir), contentDir, audioDatabase.get());
    SceneManager::AddToBuild(MAIN_MENU, [](Scene&) { BuildMainMenu(); });
    SceneManager::AddToBuild(LOADING_SCREEN, [](Scene&) { BuildLoadingScreen(); });
    SceneManager::AddToBuild(GAME, [](Scene& scene) { BuildGame(scene); });
}

void GameScenes::LoadSprites(const std::string& contentDir)
{
    // Every SVG below these folders becomes one atlas entry.
    for (const char* folder : {"/sprites", "/ui", "/input"}) {
        const std::string path = contentDir + folder;
        if (std::filesystem::is_directory(path)) {
            Engine::Render::RenderSystem::Sprites().LoadFolder(path);
        }
    }
}

void GameScenes::EnsureProcessServices()
{
    if (GameController::Strings() == nullptr && strings) {
        GameController::RegisterStrings(strings.get());
    }
    // Services that outlive every scene; their Awake keeps one copy only.
    GameObject* save = GameObject::Create("Save Manager");
    auto* saveManager = save->AddComponent<Save::SaveManager>();
    saveManager->saveType = Save::SaveType::SaveFile;
    saveManager->autoSaveEnabled = true;
    saveManager->autoSaveDelay = AUTO_SAVE_SECONDS;

    if (!dynamic_cast<Audio::AudioManager*>(GameController::AudioManager()) && audioDatabase) {
        Audio::AudioManager::CreateService(audioDatabase);
    }
    if (!dynamic_cast<Vibration::VibrationManager*>(GameController::VibrationManager())) {
        GameObject* vibration = GameObject::Create("Vibration Manager");
        vibration->AddComponent<Vibration::VibrationManager>();
    }

    if (!dynamic_cast<Input::InputManager*>(GameController::InputManager())) {
        Input::InputManager* input =
            Input::InputManager::CreateService(contentDirectory + "/input/fernhollow.inputactions.json");
        // One event system for every scene's UI, fed by the UI action map.
        GameObject* events = GameObject::Create("Event System");
        events->AddComponent<Engine::UI::EventSystem>();
        auto* module = events->AddComponent<Engine::UI::UIInputModule>();
        if (input && input->InputAsset()) {
            auto& ui = input->InputAsset()->UI();
            module->BindActions(ui.Navigate(), ui.Submit(), ui.Cancel());
        }
        SceneManager::DontDestroyOnLoad(events);
    }

    if (!Easing::EasingManager::Instance()) {
        GameObject* easing = GameObject::Create("Easing Manager");
        easing->AddComponent<Easing::EasingManager>();
        SceneManager::DontDestroyOnLoad(easing);
    }
    // Rewarded videos for gold; it starts the advertising SDK on its first
    // frame. A service already registered (a test's double) is kept.
    if (!GameController::AdsManager()) {
        GameObject::Create("Ads Manager")->AddComponent<Ads::AdsManager>();
    }
}

void GameScenes::BuildMainMenu()
{
    EnsureProcessServices();
    // Every button and toggle of the game clicks audibly, from one place.
    UI::ButtonClickSound::Install();

    // The first controller of the process lives on: without one, this is the start-up screen.
    const bool startUp = GameController::Instance() == nullptr;
    GameObject* controllerObject = GameObject::Create("Game Controller");
    // The first controller shows the stored language (or the start-up switch's).
    auto* controller = controllerObject->AddComponent<GameController>();
    try {
        controller->projectSettings = ProjectSettings::Load(contentDirectory + "/project_settings.json");
        std::shared_ptr<const StagesDatabase> stages = GameSceneBuilder::Stages(contentDirectory);
        // Only the first controller keeps its registries; a later copy removes itself.
        if (!GameController::GetCurrenciesManager()) {
            auto* currencies = controllerObject->AddComponent<Currencies::CurrenciesManager>();
            currencies->database = Menu::MainMenuBuilder::Currencies(contentDirectory);
            controller->currenciesManager = currencies;
        }
        if (!GameController::GetUpgradesManager() && upgradesDatabase) {
            controller->upgradesManager = UpgradesManager::CreateService(controllerObject, upgradesDatabase);
        }
        Menu::MainMenuBuilder::Build(std::move(stages));
        // Asked on the start-up screen only: a later return to the menu is not a start.
        if (startUp) {
            Ads::PrivacyViewBuilder::Build();
        }
    } catch (const std::exception& error) {
        Engine::Core::Log::Error(std::string("The main menu cannot be built from broken content: ") + error.what());
        lastBuildError = error.what();
        Engine::Platform::Platform::Quit();
    }
}

void GameScenes::BuildLoadingScreen() { Menu::LoadingScreenBuilder::Build(); }

void GameScenes::BuildGame(Scene& scene)
{
    StageController* controller = nullptr;
    try {
        controller = GameSceneBuilder::Build(ContentDir(), testingPreset);
    } catch (const std::exception& error) {
        // Content that broke after the start-up check (or that it does not cover): no run on a
        // half-built scene; back to the menu with the reason.
        Engine::Core::Log::Error(std::string("The stage cannot be built from broken content: ") + error.what() +
                                 "; back to the main menu");
        for (GameObject* object : scene.GetRootGameObjects()) {
            Engine::Core::DestroyImmediate(object);
        }
        lastBuildError = error.what();
        GameController::LoadMainMenu();
        return;
    }
    if (summaryFile && controller) {
        GameObject* writer = GameObject::Create("Run Summary");
        writer->GetTransform()->SetParent(controller->GetTransform(), false);
        writer->AddComponent<RunSummaryBehavior>()->file = *summaryFile;
    }
    if (autoplay && controller) {
        GameObject* bot = GameObject::Create("Autoplay");
        bot->GetTransform()->SetParent(controller->GetTransform(), false);
        bot->AddComponent<Gameplay::AutoplayBot>();
    }
}

} // namespace Fernhollow
