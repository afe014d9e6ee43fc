/*
 * Checks how the game controller carries the game between scenes: fetching the save records,
 * finding scenes by name, loading a stage, banking the run's gold and changing the music. The
 * fixture registers scenes that hold little more than a named marker object, and a test learns
 * which scene is loaded by looking for its marker. Only the main menu builds services and a
 * controller. Scenes must be registered before they are loaded, and frames are then stepped by
 * hand. Statics and the data folder are renewed around each test, so no record or file carries
 * over.
 */
#include "game/run/GameController.h"
#include "engine/audio/AudioSourceComponent.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "game/audio/AudioDatabase.h"
#include "game/audio/AudioManager.h"
#include "game/easing/EasingManager.h"
#include "game/save/CurrencySave.h"
#include "game/save/SaveManager.h"
#include "game/save/StageSave.h"
#include "support/GameStatics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

using namespace Engine::Core;
using Fernhollow::GameController;
using Fernhollow::ProjectSettings;

namespace {

// A build like the game's, with scenes that only mark themselves.
class GameControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Run before as well as after each test, since another suite in the same program may have
        // left game statics behind.
        TestSupport::ResetGameStatics();
        dataDir = std::filesystem::temp_directory_path() / ("fh-gc-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        Engine::Platform::Platform::SetDataFolder(dataDir);
        // Spreads a load over frames, so that a test stepping one frame at a time can see the
        // loading screen in between.
        SceneManager::SetLoadFrames(2);
    }
    void TearDown() override
    {
        // The statics go first, while the folder that the saves live in still exists.
        TestSupport::ResetGameStatics();
        std::filesystem::remove_all(dataDir);
    }

    // Only the name "Main Menu" gets the full builder; any other scene gets just its marker.
    // Leaving a name out is how a test sets up a build without that scene.
    void AddScenes(std::vector<std::string> names)
    {
        for (const auto& name : names) {
            if (name == "Main Menu") {
                SceneManager::AddToBuild(name, [this](Scene&) { BuildMenu(); });
            } else {
                // The name is captured by value because the builder runs at load time, long after
                // the loop variable is gone.
                SceneManager::AddToBuild(name, [name](Scene&) { GameObject::Create(name + " marker"); });
            }
        }
    }

    // Runs on each load of the menu. Services are created only if they are missing, but the
    // controller is created unconditionally, so a second load brings a second controller, which is
    // the case one test is about.
    void BuildMenu()
    {
        if (!dynamic_cast<Fernhollow::Save::SaveManager*>(Fernhollow::GameController::SaveManager())) {
            auto* save = GameObject::Create("Save")->AddComponent<Fernhollow::Save::SaveManager>();
            save->clearSave = true;
        }
        if (!Fernhollow::Easing::EasingManager::Instance()) {
            GameObject* easing = GameObject::Create("Easing");
            easing->AddComponent<Fernhollow::Easing::EasingManager>();
            // Must outlive the menu, as a single load removes the objects of the scene it
            // replaces.
            SceneManager::DontDestroyOnLoad(easing);
        }
        if (withAudio && !dynamic_cast<Fernhollow::Audio::AudioManager*>(Fernhollow::GameController::AudioManager())) {
            Fernhollow::Audio::AudioManager::CreateService(
                std::make_shared<Fernhollow::Audio::AudioDatabase>(Fernhollow::Audio::AudioDatabase::Load(
                    std::string(FERNHOLLOW_FIXTURES_DIR) + "/audio/menu_database.json")));
        }
        auto* gc = GameObject::Create("Game Controller")->AddComponent<GameController>();
        // The settings are copied here, so a test has to fill them in before it loads the menu.
        // Left empty, the controller has none.
        gc->projectSettings = settings;
        GameObject::Create("Main Menu marker");
    }

    static void Frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            FrameLoop::RunFrame(1.0f / 60.0f);
        }
    }

    // Skips empty entries and objects already marked as destroyed, which may still be listed, so a
    // scene on its way out does not count as loaded.
    static bool Loaded(const std::string& marker)
    {
        for (const auto& o : World::Objects()) {
            if (o && o->Name() == marker && !o->IsDestroyed()) {
                return true;
            }
        }
        return false;
    }

    std::filesystem::path dataDir;
    std::optional<ProjectSettings> settings;
    // Read while the menu is being built; setting it after the load has no effect on that menu.
    bool withAudio = false;
};

TEST_F(GameControllerTest, FirstFrameFetchesTheRecordsAndMarksTheStageRecord)
{
    AddScenes({"Main Menu", "Loading Screen", "Game"});
    SceneManager::LoadScene("Main Menu");
    EXPECT_TRUE(GameController::FirstTimeLoaded());
    // Loading the scene creates the controller, but no frame has run yet, so the records are still
    // null.
    EXPECT_EQ(GameController::Gold(), nullptr) << "records are read on the first frame";
    Frames(1);
    ASSERT_NE(GameController::Gold(), nullptr);
    ASSERT_NE(GameController::TempGold(), nullptr);
    ASSERT_NE(GameController::GetStageSave(), nullptr);
    EXPECT_TRUE(GameController::GetStageSave()->loadedBefore);
    // Compares addresses: the controller must hand out the save manager's own record, since
    // deposits into a copy would never be saved.
    EXPECT_EQ(GameController::Gold(),
              dynamic_cast<Fernhollow::Save::SaveManager*>(Fernhollow::GameController::SaveManager())
                  ->GetSave<Fernhollow::CurrencySave>("gold"));
}

TEST_F(GameControllerTest, SecondControllerRemovesItselfAndKeepsTheFirst)
{
    AddScenes({"Main Menu", "Loading Screen", "Game"});
    SceneManager::LoadScene("Main Menu");
    Frames(1);
    GameController* first = GameController::Instance();
    SceneManager::LoadScene("Main Menu");
    // Gives the surplus controller a frame to be removed before the world is searched.
    Frames(1);
    EXPECT_EQ(GameController::Instance(), first);
    EXPECT_FALSE(GameController::FirstTimeLoaded());
    int controllers = 0;
    // Looks for the component on the objects themselves, because Instance() would name the first
    // controller even if a second were still around.
    for (const auto& o : World::Objects()) {
        controllers += (o && o->GetComponent<GameController>()) ? 1 : 0;
    }
    EXPECT_EQ(controllers, 1);
}

TEST_F(GameControllerTest, SceneNamesFallBackAndReportExactMessages)
{
    AddScenes({"Main Menu", "Game"});
    // Three cases in one: the menu name is not in the build, so the lookup falls back to "Main
    // Menu"; the game name is found as given; the loading screen is not in the build under any
    // name, so the result is empty.
    settings = ProjectSettings("Menu That Is Not Built", "Game", "Loading Screen");
    SceneManager::LoadScene("Main Menu");
    // Begins after the menu load, so the warning found below was raised by the lookups.
    LogCapture capture;
    EXPECT_EQ(GameController::GetMainMenuSceneName(), std::optional<std::string>("Main Menu"));
    EXPECT_EQ(GameController::GetGameSceneName(), std::optional<std::string>("Game"));
    EXPECT_EQ(GameController::GetLoadingScreenSceneName(), std::nullopt);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning,
                                 "Loading screen scene not found. Please add a loading screen scene to the project "
                                 "settings or ensure it exists in the build settings."));
    EXPECT_TRUE(GameController::SceneExists("Game"));
    EXPECT_FALSE(GameController::SceneExists("game")) << "names compare case-sensitively";
}

TEST_F(GameControllerTest, MissingMainMenuAndGameAreErrors)
{
    // No scene is loaded, so there is no controller either: the lookups have to work without an
    // instance or settings. A missing menu or game scene is an error, whereas a missing loading
    // screen is only a warning.
    AddScenes({"Loading Screen"});
    LogCapture capture;
    EXPECT_EQ(GameController::GetMainMenuSceneName(), std::nullopt);
    EXPECT_EQ(GameController::GetGameSceneName(), std::nullopt);
    EXPECT_TRUE(capture.Contains(LogLevel::Error,
                                 "Main menu scene not found. Please add a main menu scene to the project settings or "
                                 "ensure it exists in the build settings."));
    EXPECT_TRUE(capture.Contains(LogLevel::Error,
                                 "Game scene not found. Please add a game scene to the project settings or ensure it "
                                 "exists in the build settings."));
}

TEST_F(GameControllerTest, LoadStageGoesThroughTheLoadingScreenIntoTheGame)
{
    AddScenes({"Main Menu", "Loading Screen", "Game"});
    SceneManager::LoadScene("Main Menu");
    Frames(1);
    GameController* controller = GameController::Instance();
    GameController::LoadStage();
    bool sawLoadingScreen = false;
    // Looks after every single frame, as the loading screen is there only briefly and larger steps
    // could miss it. The limit of 30 ends the loop if the game never arrives.
    for (int i = 0; i < 30 && !Loaded("Game marker"); ++i) {
        Frames(1);
        sawLoadingScreen = sawLoadingScreen || Loaded("Loading Screen marker");
    }
    EXPECT_TRUE(sawLoadingScreen);
    EXPECT_TRUE(Loaded("Game marker"));
    EXPECT_FALSE(Loaded("Main Menu marker"));
    EXPECT_FALSE(Loaded("Loading Screen marker")) << "the single load replaces the loading screen";
    EXPECT_EQ(GameController::Instance(), controller) << "the controller survives";
    // SetUp emptied the folder, so the file was written during this test.
    EXPECT_TRUE(std::filesystem::exists(dataDir / "game_save")) << "LoadStage saves";
}

TEST_F(GameControllerTest, NewRunClearsTheRunGoldContinuedRunKeepsIt)
{
    AddScenes({"Main Menu", "Loading Screen", "Game"});
    SceneManager::LoadScene("Main Menu");
    Frames(1);
    GameController::TempGold()->Deposit(40);
    // False marks a run being continued, true a new one; LoadStage reads this to decide whether
    // the run's gold is cleared.
    GameController::GetStageSave()->SetResetStageData(false);
    GameController::LoadStage();
    // Checked before any frame runs: the decision about the gold is made inside LoadStage, not
    // when the scene arrives.
    EXPECT_EQ(GameController::TempGold()->Amount(), 40);
    // Lets the first load finish before the second is asked for.
    Frames(20);
    GameController::GetStageSave()->SetResetStageData(true);
    GameController::LoadStage();
    EXPECT_EQ(GameController::TempGold()->Amount(), 0);
}

TEST_F(GameControllerTest, LoadMainMenuBanksTheRunGoldAndRaisesBothEvents)
{
    AddScenes({"Main Menu", "Loading Screen", "Game"});
    SceneManager::LoadScene("Main Menu");
    Frames(1);
    auto* gold = GameController::Gold();
    auto* temp = GameController::TempGold();
    // Deposited before the handlers are attached, so the lists hold only what LoadMainMenu raises.
    gold->Deposit(10);
    std::vector<int> goldEvents;
    std::vector<int> tempEvents;
    gold->onGoldAmountChanged.Subscribe([&](int v) { goldEvents.push_back(v); });
    temp->onGoldAmountChanged.Subscribe([&](int v) { tempEvents.push_back(v); });

    GameController::LoadMainMenu();
    // With no run gold, 10 + 0 gives an event of 10 for the bank and 0 for the run.
    EXPECT_EQ(goldEvents, std::vector<int>{10}) << "a deposit of 0 still raises the event";
    EXPECT_EQ(tempEvents, std::vector<int>{0});

    // Now there is something to bank: 10 + 25 leaves 35 in the bank and 0 in the run.
    temp->Deposit(25);
    GameController::LoadMainMenu();
    EXPECT_EQ(gold->Amount(), 35);
    EXPECT_EQ(temp->Amount(), 0);
}

TEST_F(GameControllerTest, LoadMainMenuWithoutControllerStillBanksAndSaves)
{
    AddScenes({"Main Menu", "Game"});
    auto* save = GameObject::Create("Save")->AddComponent<Fernhollow::Save::SaveManager>();
    save->clearSave = true;
    // Registered by hand, because the menu scene that would create and provide the save manager is
    // never loaded here.
    GameController::RegisterSaveManager(save);
    GameController::LoadMainMenu(); // no records, no controller: nothing to do but save
    EXPECT_TRUE(std::filesystem::exists(dataDir / "game_save"));
}

TEST_F(GameControllerTest, MenuMusicStartsAfterAFifthOfASecondAndLoops)
{
    using Engine::Audio::AudioBackend;
    using Engine::Audio::AudioSystem;
    // The device is chosen before the menu loads, so that the music starts on the one whose output
    // can be rendered and inspected.
    AudioSystem::SetMain(AudioSystem::Open(AudioBackend::Loopback));
    withAudio = true;
    AddScenes({"Main Menu", "Loading Screen", "Game"});
    SceneManager::LoadScene("Main Menu");
    Frames(6); // 0.1 s
    EXPECT_FALSE(GameController::Music());
    // Six frames and nine more make 15, or 0.25 s, just past the 0.2 s at which the music starts;
    // the check before it fell at 0.1 s.
    Frames(9); // 0.25 s
    ASSERT_TRUE(GameController::Music());
    EXPECT_TRUE(GameController::Music()->IsPlaying());
    EXPECT_TRUE(GameController::Music()->Loop());
    const std::vector<float> samples = AudioSystem::Main().Render(4800);
    float peak = 0.0f;
    for (float s : samples) {
        // Samples swing to both sides of zero, so the peak is taken from absolute values.
        peak = std::max(peak, std::fabs(s));
    }
    EXPECT_GT(peak, 0.01f) << "the loopback device hears the music";
    // Puts the silent device back for the tests that follow.
    AudioSystem::SetMain(AudioSystem::Open(AudioBackend::Silent));
}

TEST_F(GameControllerTest, ChangeMusicCrossFadesOldAndNewTracks)
{
    using Engine::Audio::AudioBackend;
    using Engine::Audio::AudioSystem;
    AudioSystem::SetMain(AudioSystem::Open(AudioBackend::Loopback));
    withAudio = true;
    AddScenes({"Main Menu", "Loading Screen", "Game"});
    SceneManager::LoadScene("Main Menu");
    Frames(15);
    // Kept from before the change, since Music() returns the new track afterwards and the old one
    // could no longer be reached to watch it fade.
    auto old = GameController::Music();
    ASSERT_TRUE(old);
    // Taken before the change, as the value the falling volume is compared with.
    const float oldVolume = old->Volume();
    GameController::ChangeMusic("Forest Music");
    auto next = GameController::Music();
    ASSERT_TRUE(next);
    EXPECT_NE(next.Get(), old.Get());
    EXPECT_FLOAT_EQ(next->Volume(), 0.0f) << "the new track fades in from silence";
    Frames(9); // 0.15 s: both fades half way
    EXPECT_GT(next->Volume(), 0.0f);
    EXPECT_LT(old->Volume(), oldVolume);
    // 9 + 12 frames make 0.35 s, past the end of a fade that was half way at 0.15 s.
    Frames(12);
    EXPECT_FALSE(old->IsPlaying()) << "the old track stops when its fade ends";
    EXPECT_TRUE(next->IsPlaying());
    AudioSystem::SetMain(AudioSystem::Open(AudioBackend::Silent));
}

} // namespace
