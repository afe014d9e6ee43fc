/*
 * Holds the process-wide service slots and moves the game between main menu and stage. Services
 * are registered in static slots, the first controller to wake claims the instance, and its Start
 * fetches the gold and stage records from the save service. LoadStage and LoadMainMenu then settle
 * the run's gold, start a scene routine on that instance and save. The music handle is shared by
 * the fades, and the handle of the current single-mode load feeds the loading screen's progress.
 */
#include "game/run/GameController.h"

#include "game/localization/Strings.h"

#include "game/common/StageData.h"
#include "game/run/StageController.h"

#include "engine/audio/AudioSourceComponent.h"
#include "engine/core/Log.h"
#include "engine/time/Clock.h"
#include "game/easing/EasingExtensions.h"
#include "game/easing/EasingManager.h"
#include "game/localization/Strings.h"
#include "game/meta/currencies/CurrenciesManager.h"
#include "game/save/AbilitiesSave.h"
#include "game/save/CurrencySave.h"
#include "game/save/ISaveManager.h"
#include "game/save/NameHash.h"
#include "game/save/StageSave.h"

#include <filesystem>

namespace Fernhollow {

using Engine::Core::LoadSceneMode;
using Engine::Core::Log;
using Engine::Core::SceneManager;
using Engine::Routines::NextFrame;
using Engine::Routines::Routine;

namespace {
// Used for fading out and fading in, so both halves of a music change take the same time.
constexpr float MUSIC_FADE_SECONDS = 0.3f;
constexpr float MENU_MUSIC_DELAY_SECONDS = 0.2f;
constexpr int TARGET_FRAME_RATE = 120;
} // namespace

Currencies::CurrenciesManager* GameController::GetCurrenciesManager()
{
    return instance ? instance->currenciesManager : nullptr;
}

UpgradesManager* GameController::GetUpgradesManager() { return instance ? instance->upgradesManager : nullptr; }

// Points into the controller's own optional, so the result is good only while that controller
// lives and its settings are not replaced.
const ProjectSettings* GameController::GetProjectSettings()
{
    return instance && instance->projectSettings ? &*instance->projectSettings : nullptr;
}

void GameController::Awake()
{
    // Only the first controller passes here. Saved language and currencies are set up once, and
    // the object is kept across scene loads because the static slot refers to it.
    if (!instance) {
        instance = SelfRef<GameController>();
        firstTimeLoaded = true;
        // The language stored in the save store, before the menu lays out its labels.
        if (strings && saveManager) {
            strings->ApplySaved();
        }
        if (currenciesManager) {
            currenciesManager->Init();
        }
        SceneManager::DontDestroyOnLoad(GetGameObject());
        Engine::Time::Clock::SetTargetFrameRate(TARGET_FRAME_RATE);
        return;
    }
    // The main menu was loaded again: the first controller stays.
    Engine::Core::Destroy(this);
    // FirstTimeLoaded answers true from the first controller's Awake until a second one wakes,
    // that is, until the menu is loaded again.
    firstTimeLoaded = false;
}

void GameController::Start()
{
    // A controller that lost in Awake must not fetch the records again or schedule the menu music
    // a second time.
    if (instance.Get() != this || !saveManager) {
        if (!saveManager) {
            Log::Error("The save service is not registered; gold and stage progress are unavailable");
        }
        return;
    }
    gold = saveManager->GetSave<CurrencySave>("gold");
    tempGold = saveManager->GetSave<CurrencySave>("temp_gold");
    stageSave = saveManager->GetSave<StageSave>("Stage");
    if (stageSave && !stageSave->loadedBefore) {
        stageSave->loadedBefore = true;
    }
    Easing::EasingManager::DoAfter(
        MENU_MUSIC_DELAY_SECONDS,
        [] {
            // The audio service is looked up when the delay has passed, not when it is scheduled,
            // so it is tested here.
            if (audioManager) {
                music = audioManager->PlayMusic(Save::NameHash(MAIN_MENU_MUSIC_NAME));
            }
        },
        false);
}

void GameController::FadeOutMusic()
{
    if (!music) {
        return;
    }
    // The handle moves to a local and the slot is emptied before the fade begins. FadeInMusic may
    // put the next track in the slot while this one is still fading, so the finish callback must
    // stop the captured source and not whatever music holds by then.
    Audio::AudioSourceRef old = music;
    music = {};
    Easing::EasingExtensions::DoVolume(old.Get(), 0.0f, MUSIC_FADE_SECONDS, 0.0f)->SetOnFinish([old] {
        // The source may be gone by the time the fade ends.
        if (old) {
            old->Stop();
        }
    });
}

void GameController::FadeInMusic(Audio::AudioSourceRef track)
{
    // An empty track is stored too, which leaves the slot empty and the game silent once the old
    // track has faded.
    music = track;
    if (!music) {
        return;
    }
    // Read before the volume is set to zero, or the fade would have nothing to rise to. A track
    // started at 0.8 drops to 0 and climbs back to 0.8.
    const float target = music->Volume();
    music->SetVolume(0.0f);
    Easing::EasingExtensions::DoVolume(music.Get(), target, MUSIC_FADE_SECONDS, 0.0f);
}

void GameController::ChangeMusic(const std::string& musicName)
{
    // The old track fades out while the new one fades in.
    FadeOutMusic();
    FadeInMusic(audioManager ? audioManager->PlayMusic(Save::NameHash(musicName)) : Audio::AudioSourceRef{});
}

void GameController::ChangeMusic(Audio::SoundContainer& track)
{
    FadeOutMusic();
    FadeInMusic(audioManager ? audioManager->PlayMusic(track, 1.0f, 1.0f) : Audio::AudioSourceRef{});
}

void GameController::PrepareNewRun()
{
    if (!stageSave) {
        return;
    }
    stageSave->SetTime(0.0f);
    stageSave->SetIsPlaying(true);
    // Tells LoadStage to empty the run's gold, so a new run has to be prepared before LoadStage is
    // called.
    stageSave->SetResetStageData(true);
    stageSave->SetXPLEVEL(0);
    stageSave->SetXP(0.0f);
    stageSave->SetEnemiesKilled(0);
    if (saveManager) {
        if (auto* abilities = saveManager->GetSave<Abilities::AbilitiesSave>("Abilities Save")) {
            abilities->Init();
            abilities->Clear();
        }
    }
}

void GameController::LoadStage()
{
    // Gold left from an earlier run is dropped only when the stage is to start afresh; a continued
    // run keeps what it had collected.
    if (stageSave && stageSave->ResetStageData() && tempGold) {
        tempGold->Withdraw(tempGold->Amount());
    }
    if (instance) {
        instance->StartRoutine(StageLoadingRoutine());
    }
    if (saveManager) {
        saveManager->Save(false);
    }
}

void GameController::LoadMainMenu()
{
    if (gold && tempGold) {
        // The amount is read once so that both records change by the same figure: with 500 banked
        // and 40 from the run, 40 is deposited and 40 withdrawn. The save below comes after both,
        // so the stored records agree.
        const int amount = tempGold->Amount();
        gold->Deposit(amount);
        tempGold->Withdraw(amount);
    }
    if (instance) {
        instance->StartRoutine(MainMenuLoadingRoutine());
    }
    if (saveManager) {
        saveManager->Save(false);
    }
}

Routine GameController::StageLoadingRoutine()
{
    const auto loading = GetLoadingScreenSceneName();
    const auto mainMenu = GetMainMenuSceneName();
    const auto game = GetGameSceneName();
    // The loading screen is optional and is added while the menu is still loaded, before the menu
    // is taken away. The game scene comes last, as a single-mode load.
    if (loading) {
        co_await LoadAsyncScene(loading, LoadSceneMode::Additive);
    }
    co_await UnloadAsyncScene(mainMenu);
    co_await LoadAsyncScene(game, LoadSceneMode::Single);
}

Routine GameController::MainMenuLoadingRoutine()
{
    const auto loading = GetLoadingScreenSceneName();
    const auto game = GetGameSceneName();
    const auto mainMenu = GetMainMenuSceneName();
    if (loading) {
        co_await LoadAsyncScene(loading, LoadSceneMode::Additive);
    }
    co_await UnloadAsyncScene(game);
    co_await LoadAsyncScene(mainMenu, LoadSceneMode::Single);
    // The stage just left played music of its own: the menu's comes back.
    if (const auto& stage = StageController::Stage(); stage && stage->UseCustomMusic()) {
        // Skipped for a stage without music of its own, so the track already playing goes on
        // without a restart.
        ChangeMusic(MAIN_MENU_MUSIC_NAME);
    }
}

// Loads a scene over several frames and returns once it is active. The name is taken by value
// because the coroutine goes on after the caller's expression has ended. Activation is held back
// until the load is nearly complete.
Routine GameController::LoadAsyncScene(std::optional<std::string> sceneName, LoadSceneMode mode)
{
    // An unresolved name was already reported; there is nothing to load.
    auto operation = sceneName ? SceneManager::LoadSceneAsync(*sceneName, mode) : nullptr;
    if (!operation) {
        co_return;
    }
    operation->SetAllowSceneActivation(false);
    // Only single-mode loads are published for SceneLoadProgress, so the loading screen does not
    // report the additive load that brought it in.
    if (mode == LoadSceneMode::Single) {
        sceneLoad = operation;
    }
    for (;;) {
        if (operation->IsDone()) {
            co_return;
        }
        // At 0.85 the loop waits another frame; from 0.9 on it lets the scene activate, and the
        // test at the top ends the routine on a later pass.
        if (operation->Progress() >= 0.9f) {
            operation->SetAllowSceneActivation(true);
        }
        co_await NextFrame{};
    }
}

Routine GameController::UnloadAsyncScene(std::optional<std::string> sceneName)
{
    auto operation = sceneName ? SceneManager::UnloadSceneAsync(*sceneName) : nullptr;
    if (!operation) {
        co_return;
    }
    operation->SetAllowSceneActivation(false);
    while (!operation->IsDone()) {
        co_await NextFrame{};
    }
}

std::optional<float> GameController::SceneLoadProgress()
{
    // The slot does not keep the operation alive. Once its owners let go of it the lock fails, and
    // that counts as no load in flight, as a finished one does.
    const auto operation = sceneLoad.lock();
    if (!operation || operation->IsDone()) {
        return std::nullopt;
    }
    return operation->Progress();
}

bool GameController::SceneExists(const std::string& sceneName)
{
    const int count = SceneManager::SceneCountInBuildSettings();
    for (int i = 0; i < count; ++i) {
        const std::filesystem::path path(SceneManager::GetScenePathByBuildIndex(i));
        // Compares the file name without folder and extension, so a path ending in Stages/Game.ext
        // matches "Game". The whole name has to match, including upper and lower case.
        if (path.stem().string() == sceneName) {
            return true;
        }
    }
    return false;
}

namespace {

// The authored name wins if the build contains it; otherwise the default name is tried under the
// same condition. An authored "Arena" that is not in the build gives "Game" if that scene is, and
// none if neither exists. A null authored name means there are no project settings.
std::optional<std::string> Resolve(const std::string* authored, const char* fallback)
{
    if (authored && GameController::SceneExists(*authored)) {
        return *authored;
    }
    if (GameController::SceneExists(fallback)) {
        return std::string(fallback);
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> GameController::GetLoadingScreenSceneName()
{
    const ProjectSettings* settings = GetProjectSettings();
    auto name = Resolve(settings ? &settings->LoadingSceneName() : nullptr, "Loading Screen");
    if (!name) {
        // Only a warning, since both scene routines can go on without a loading screen.
        Log::Warning("Loading screen scene not found. Please add a loading screen scene to the project settings or "
                     "ensure it exists in the build settings.");
    }
    return name;
}

std::optional<std::string> GameController::GetMainMenuSceneName()
{
    const ProjectSettings* settings = GetProjectSettings();
    auto name = Resolve(settings ? &settings->MainMenuSceneName() : nullptr, "Main Menu");
    if (!name) {
        Log::Error("Main menu scene not found. Please add a main menu scene to the project settings or ensure it "
                   "exists in the build settings.");
    }
    return name;
}

std::optional<std::string> GameController::GetGameSceneName()
{
    const ProjectSettings* settings = GetProjectSettings();
    auto name = Resolve(settings ? &settings->GameSceneName() : nullptr, "Game");
    if (!name) {
        Log::Error("Game scene not found. Please add a game scene to the project settings or ensure it exists in "
                   "the build settings.");
    }
    return name;
}

// Empties the slots without deleting any service; their owners still have to do that. With
// instance empty, the next controller to wake counts as the first again.
void GameController::ResetStatics()
{
    instance.Reset();
    saveManager = nullptr;
    audioManager = nullptr;
    vibrationManager = nullptr;
    inputManager = nullptr;
    adsManager = nullptr;
    strings = nullptr;
    gold = nullptr;
    tempGold = nullptr;
    stageSave = nullptr;
    music = {};
    firstTimeLoaded = false;
    sceneLoad.reset();
}

} // namespace Fernhollow
