/*
 * Boots the whole menu inside the test process and drives it one frame at a time. SetUp starts
 * rendering, scripted input, simulated ads and the save service; a test can then edit records
 * through Stage() or Gold() before OpenMainMenu registers the scene builders and loads the first
 * scene. Those builders fill menu and loadingScreen, where the tests find their widgets. Time
 * moves when Frames runs the loop, and Tap, Click, Screenshot and FramesUntil all go through it.
 * TearDown takes things apart in a fixed order, since the save service may still be writing to the
 * scratch folder.
 */
#pragma once

// A headless process for the menus: offscreen rendering with the UI sprites
// and the CJK font, scripted input devices, simulated rewarded ads with a
// short video, a scratch data folder, and a build list whose "Main Menu"
// brings up the same services the game's does (on test-sized content).

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Key.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/platform/AdsSdk.h"
#include "engine/platform/AdsSimulation.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/text/TextSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/UIInputModule.h"
#include "game/ads/AdsManager.h"
#include "game/audio/AudioDatabase.h"
#include "game/audio/AudioManager.h"
#include "game/audio/VibrationManager.h"
#include "game/easing/EasingManager.h"
#include "game/input/HighlightsParentBehavior.h"
#include "game/input/InputAsset.h"
#include "game/input/InputManager.h"
#include "game/meta/currencies/CurrenciesManager.h"
#include "game/run/GameController.h"
#include "game/run/GameSceneBuilder.h"
#include "game/run/StageController.h"
#include "game/save/CurrencySave.h"
#include "game/save/SaveManager.h"
#include "game/save/StageSave.h"
#include "game/ui/ButtonClickSound.h"
#include "game/ui/menu/LoadingScreenBuilder.h"
#include "game/ui/menu/MainMenuBuilder.h"
#include "support/GameStatics.h"

#include "game/meta/upgrades/UpgradesDatabase.h"
#include "game/meta/upgrades/UpgradesManager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

namespace MenuTesting {

inline const std::string CONTENT = FERNHOLLOW_CONTENT_DIR;

// Where the screenshots go: next to the test binary's working folder.
inline std::filesystem::path ShotsFolder()
{
    std::filesystem::path folder = std::filesystem::current_path() / "menu_screenshots";
    // Does nothing when the folder is already there, so this can be called before each shot.
    std::filesystem::create_directories(folder);
    return folder;
}

// The first live component of a kind anywhere in the world.
template <class T>
T* FindComponent()
{
    // The list can hold empty slots and objects already marked destroyed, so both are skipped.
    // Inactive objects are not filtered out here, and with several matches the first in world
    // order wins.
    for (const auto& object : Engine::Core::World::Objects()) {
        if (object && !object->IsDestroyed()) {
            if (T* found = object->GetComponent<T>()) {
                return found;
            }
        }
    }
    return nullptr;
}

// GoogleTest makes a new fixture object for each test, so the members below start from their
// defaults. The game's statics live on between tests, which is why ResetProcess exists.
class MenuFixture : public ::testing::Test {
protected:
    // A fixed step makes frame counts stand for time: 60 frames are one simulated second, whatever
    // the machine's speed.
    static constexpr float FRAME = 1.0f / 60.0f;
    // The simulated video is short so a test can watch it to the end.
    static constexpr float VIDEO_SECONDS = 1.0f;

    // The offscreen renderer and text at a window size, with the game's sprites
    // as the application loads them: the game scene needs the world's too.
    static void StartRenderer(int width, int height)
    {
        Engine::Render::RenderDeviceConfig config;
        config.backend = Engine::Render::RenderBackend::Offscreen;
        config.width = width;
        config.height = height;
        Engine::Render::RenderSystem::Start(config);
        Engine::Text::TextSystem::Start();
        auto& sprites = Engine::Render::RenderSystem::Sprites();
        // One sprite stands for the whole set: if it is already in the library, both folders count
        // as loaded and are not read again.
        if (!sprites.Find("menu/background")) {
            sprites.LoadFolder(CONTENT + "/sprites");
            sprites.LoadFolder(CONTENT + "/ui");
        }
    }

    void SetUp() override
    {
        ResetProcess();
        // Process id and test name together keep test processes running side by side out of each
        // other's saves.
        dataDir = std::filesystem::temp_directory_path() /
            ("fh-menu-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process id can come round again, so a folder left by a run that stopped before
        // TearDown is emptied first.
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        // Has to come before StartSave at the end of SetUp, so the save service starts out with
        // the scratch folder.
        Engine::Platform::Platform::SetDataFolder(dataDir);
        Engine::Platform::Platform::ResetQuit();

        // Other tests count on this size: 480, 270 is its centre, and a safe area 486 high ends at
        // 486 / 540 = 0.9 of the height.
        StartRenderer(960, 540);
        auto& sprites = Engine::Render::RenderSystem::Sprites();
        // The selection arrows' art, which the game finds through its content folder.
        if (!sprites.Find(Fernhollow::Input::HighlightsParentBehavior::ARROW_SPRITE)) {
            sprites.LoadFile(Fernhollow::Input::HighlightsParentBehavior::ARROW_SPRITE,
                             CONTENT + "/" + Fernhollow::Input::HighlightsParentBehavior::ARROW_FILE);
        }

        auto backend = std::make_unique<Engine::Input::ScriptedInputBackend>();
        // A borrowed pointer, taken before the backend moves into the input system. It is valid as
        // long as input lives and dangles after input.reset().
        script = backend.get();
        input = std::make_unique<Engine::Input::InputSystem>(std::move(backend));
        input->MakeActive();
        input->InstallFrameHook();

        Engine::Platform::AdsSimulation::Settings adsSettings;
        // At 60 frames a second the ad takes about 6 frames to load, and its video about 60 to
        // play.
        adsSettings.loadSeconds = 0.1f;
        adsSettings.videoSeconds = VIDEO_SECONDS;
        ads = std::make_shared<Engine::Platform::AdsSimulation>(adsSettings);
        ads->AttachToFrameLoop();
        Engine::Platform::AdsSdk::SetSharedInstance(ads);

        // A process-wide setting, so it is put back for each test; tests that watch the loading
        // screen raise it to 30 or 40.
        Engine::Core::SceneManager::SetLoadFrames(2);
        StartSave();
    }

    void TearDown() override
    {
        // The cast gives null when no save service is left. Otherwise the wait keeps a background
        // write from meeting the removal of its folder at the end.
        if (auto* save = dynamic_cast<Fernhollow::Save::SaveManager*>(Fernhollow::GameController::SaveManager())) {
            save->WaitForBackgroundWrites();
        }
        // The game's own state goes first, while the ads, input, text and renderer it uses still
        // exist.
        ResetProcess();
        // The SDK's reference is replaced as well as the fixture's, or the simulation of a
        // finished test would stay registered.
        Engine::Platform::AdsSdk::SetSharedInstance({});
        ads.reset();
        input.reset();
        Engine::UI::SafeArea::ClearOverride();
        Engine::Text::TextSystem::Stop();
        Engine::Render::RenderSystem::Stop();
        Engine::Platform::Platform::ResetQuit();
        std::filesystem::remove_all(dataDir);
    }

    // Used at both ends of a test and also between the cases of a looped one. After a call in the
    // middle of a test, StartSave has to run again before records are read.
    static void ResetProcess()
    {
        TestSupport::ResetGameStatics();
        Fernhollow::GameSceneBuilder::ClearCache();
        Fernhollow::UI::ButtonClickSound::Uninstall();
    }

    // The save service outlives every scene, so a test can write the
    // records before the main menu first reads them.
    void StartSave()
    {
        // Holds back the component's awakening until this scope ends, so clearSave is already set
        // when the save manager wakes.
        Engine::Core::World::AwakeHold hold;
        auto* save = Engine::Core::GameObject::Create("Save Manager")->AddComponent<Fernhollow::Save::SaveManager>();
        save->clearSave = true;
    }

    template <class T>
    static T* Record(const char* name)
    {
        // Needs a live save manager, so call it after StartSave and before the process is reset.
        // The record type must fit the name it is asked for.
        return dynamic_cast<Fernhollow::Save::SaveManager*>(Fernhollow::GameController::SaveManager())
            ->GetSave<T>(name);
    }
    static Fernhollow::StageSave* Stage() { return Record<Fernhollow::StageSave>("Stage"); }
    static Fernhollow::CurrencySave* Gold() { return Record<Fernhollow::CurrencySave>("gold"); }

    // The process services the game's main menu brings up, once.
    static void EnsureServices()
    {
        using namespace Fernhollow;
        // The main menu is built again on each return from the game, so a service is created only
        // when its lookup finds none. The cast also counts a registered object of another type as
        // missing.
        if (!dynamic_cast<Fernhollow::Audio::AudioManager*>(Fernhollow::GameController::AudioManager())) {
            Audio::AudioManager::CreateService(std::make_shared<Audio::AudioDatabase>(
                Audio::AudioDatabase::Load(std::string(FERNHOLLOW_FIXTURES_DIR) + "/audio/menu_database.json")));
        }
        if (!dynamic_cast<Fernhollow::Vibration::VibrationManager*>(Fernhollow::GameController::VibrationManager())) {
            Engine::Core::GameObject::Create("Vibration Manager")->AddComponent<Vibration::VibrationManager>();
        }
        if (!dynamic_cast<Fernhollow::Input::InputManager*>(Fernhollow::GameController::InputManager())) {
            Input::InputManager* manager =
                Input::InputManager::CreateService(std::filesystem::path(CONTENT) / Input::InputAsset::ASSET_FILE);
            // Built together with the input manager because the module is bound to that manager's
            // UI actions.
            Engine::Core::GameObject* events = Engine::Core::GameObject::Create("Event System");
            events->AddComponent<Engine::UI::EventSystem>();
            auto* module = events->AddComponent<Engine::UI::UIInputModule>();
            auto& ui = manager->InputAsset()->UI();
            module->BindActions(ui.Navigate(), ui.Submit(), ui.Cancel());
            // The guard above looks at the input manager alone, so an event system lost with its
            // scene would not be made again while that manager lives.
            Engine::Core::SceneManager::DontDestroyOnLoad(events);
        }
        if (!Easing::EasingManager::Instance()) {
            Engine::Core::GameObject* easing = Engine::Core::GameObject::Create("Easing Manager");
            easing->AddComponent<Easing::EasingManager>();
            Engine::Core::SceneManager::DontDestroyOnLoad(easing);
        }
        // No cast here: whatever ads service is already registered stays, so a test can put in its
        // own before the menu loads.
        if (!GameController::AdsManager()) {
            Engine::Core::GameObject::Create("Ads Manager")->AddComponent<Ads::AdsManager>();
        }
    }

    // The three scenes, laid out as the game lays them out.
    void RegisterScenes()
    {
        using namespace Fernhollow;
        // The builder runs at each load and writes into the fixture through this, so it must not
        // run once the fixture is gone.
        Engine::Core::SceneManager::AddToBuild("Main Menu", [this](Engine::Core::Scene&) {
            // Services come first, then the controller with its currencies and upgrades, so the
            // widgets built last find them all in place.
            EnsureServices();
            UI::ButtonClickSound::Install();
            auto* controllerObject = Engine::Core::GameObject::Create("Game Controller");
            auto* controller = controllerObject->AddComponent<GameController>();
            if (!Fernhollow::GameController::GetCurrenciesManager()) {
                auto* currencies = controllerObject->AddComponent<Currencies::CurrenciesManager>();
                currencies->database = Menu::MainMenuBuilder::Currencies(CONTENT);
                controller->currenciesManager = currencies;
            }
            if (!Fernhollow::GameController::GetUpgradesManager()) {
                controller->upgradesManager = UpgradesManager::CreateService(
                    controllerObject,
                    Upgrades::UpgradesDatabase::Load(std::filesystem::path(CONTENT) / "upgrades" / "database.json"));
            }
            // A rebuild replaces the whole struct, so widget pointers copied from it before a
            // reload belong to the old scene.
            menu = Menu::MainMenuBuilder::Build(GameSceneBuilder::Stages(CONTENT));
            ++mainMenuBuilds;
        });
        Engine::Core::SceneManager::AddToBuild("Loading Screen", [this](Engine::Core::Scene&) {
            // The pointer is not cleared when the scene unloads. Check that the "Loading Screen"
            // scene still exists before using it late in a load.
            loadingScreen = Menu::LoadingScreenBuilder::Build();
            ++loadingScreenBuilds;
        });
        Engine::Core::SceneManager::AddToBuild("Game", [](Engine::Core::Scene&) { GameSceneBuilder::Build(CONTENT); });
    }

    // Loads the main menu and runs its first frames.
    void OpenMainMenu(int frames = 3)
    {
        RegisterScenes();
        Engine::Core::SceneManager::LoadScene("Main Menu");
        Frames(frames);
    }

    static void Frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            Engine::Core::FrameLoop::RunFrame(FRAME);
        }
    }

    // Runs frames until the condition holds; false if it never did.
    template <class Condition>
    static bool FramesUntil(Condition condition, int maxFrames = 300)
    {
        // The condition is tested before each frame, so one that already holds costs no frames.
        // The default limit of 300 is five simulated seconds.
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) {
                return true;
            }
            Frames(1);
        }
        // The last frame may have been the one that made it true, so it gets a final look.
        return condition();
    }

    // A key tapped for one frame, then released, then one more frame.
    void Tap(Engine::Input::Key key)
    {
        // Press and release each get a frame of their own, so a second Tap of the same key counts
        // as a new press. One Tap costs two frames.
        script->PressKey(key);
        Frames(1);
        script->ReleaseKey(key);
        Frames(1);
    }

    // A mouse click in the middle of a UI element (pointer down and up).
    void Click(const Engine::Core::Component* target)
    {
        // The target must be a UI element, since the cast to RectTransform is not checked.
        const auto* rect = static_cast<const Engine::UI::RectTransform*>(target->GetTransform());
        const auto corners = rect->GetWorldCorners();
        // Corners 0 and 2 are opposite, so half their sum is the middle: (0, 0) and (100, 40) give
        // (50, 20).
        const Engine::Core::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
        const Engine::UI::Canvas* canvas = Engine::UI::Canvas::Of(target->GetGameObject());
        const Engine::Core::Vector2 screen = canvas->WorldToScreenPoint(centre);
        // The pointer travels first, in its own frame, so it is over the target before the press.
        // The click goes by screen position, so the target has to be on screen and not covered.
        script->MoveMouse(screen);
        Frames(1);
        script->PressMouseButton();
        Frames(1);
        script->ReleaseMouseButton();
        Frames(1);
    }

    static Fernhollow::Input::IInputManager* InputService() { return Fernhollow::GameController::InputManager(); }
    // The registered ads service when it is the game's own manager.
    static Fernhollow::Ads::AdsManager* AdsService()
    {
        return dynamic_cast<Fernhollow::Ads::AdsManager*>(Fernhollow::GameController::AdsManager());
    }

    static Engine::Core::GameObject* Selected()
    {
        auto* events = Engine::UI::EventSystem::Current();
        return events ? events->CurrentSelectedGameObject() : nullptr;
    }
    static bool IsSelected(const Engine::Core::Component* component)
    {
        // The null check matters: without it a null component would be dereferenced. When nothing
        // is selected the comparison is simply false.
        return component && Selected() == component->GetGameObject();
    }
    static bool Shown(const Engine::Core::Component* component)
    {
        // False for a null pointer too, so assert the pointer first where a missing object must
        // not pass for a hidden one. An inactive parent hides the component as well.
        return component && component->GetGameObject()->ActiveInHierarchy();
    }
    static bool InGame()
    {
        const auto* game = Engine::Core::SceneManager::GetSceneByName("Game");
        // Scenes overlap during the change, so a loaded game scene is not enough: the menu must
        // also be gone.
        return Fernhollow::StageController::Instance() && game && game->IsLoaded() &&
            !Engine::Core::SceneManager::GetSceneByName("Main Menu");
    }
    static bool InMainMenu()
    {
        const auto* scene = Engine::Core::SceneManager::GetSceneByName("Main Menu");
        return scene && scene->IsLoaded() && !Engine::Core::SceneManager::GetSceneByName("Game") &&
            !Engine::Core::SceneManager::GetSceneByName("Loading Screen");
    }

    static void Screenshot(const std::string& name)
    {
        const std::filesystem::path path = ShotsFolder() / (name + ".png");
        // The request is carried out during a frame, so one is run before the caller opens the
        // file.
        Engine::Render::RenderSystem::RequestScreenshot(path.string());
        Frames(1);
    }

    std::filesystem::path dataDir;
    Engine::Input::ScriptedInputBackend* script = nullptr;
    std::unique_ptr<Engine::Input::InputSystem> input;
    std::shared_ptr<Engine::Platform::AdsSimulation> ads;
    // Holds no widgets until the main menu scene has been built, so call OpenMainMenu before using
    // it.
    Fernhollow::Menu::MainMenuBuilder::Screen menu;
    Fernhollow::Menu::LoadingScreenBehavior* loadingScreen = nullptr;
    int mainMenuBuilds = 0;
    int loadingScreenBuilds = 0;
};

} // namespace MenuTesting
