#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"
#include "engine/routines/Routine.h"
#include "game/audio/IAudioManager.h"
#include "game/run/ProjectSettings.h"

#include <memory>
#include <optional>
#include <string>

namespace Fernhollow::Save {
class ISaveManager;
}
namespace Fernhollow::Vibration {
class IVibrationManager;
}
namespace Fernhollow::Input {
class IInputManager;
}
namespace Fernhollow::Currencies {
class CurrenciesManager;
}
namespace Fernhollow::Localization {
class Strings;
}
namespace Fernhollow::Ads {
class IAdsManager;
}

namespace Fernhollow {

class CurrencySave;
class StageSave;
class UpgradesManager;

// The one component that lives for the whole process: registry of the
// process-wide services (save, audio, vibration, input, ads, texts), owner of the run's gold records and the music, and
// the scene flow between main menu and game.
class GameController : public Engine::Core::Component {
public:
    static constexpr const char* MAIN_MENU_MUSIC_NAME = "Main Menu Music";

    // Authored on the main-menu scene's controller.
    Currencies::CurrenciesManager* currenciesManager = nullptr;
    UpgradesManager* upgradesManager = nullptr;
    std::optional<Fernhollow::ProjectSettings> projectSettings;

    static GameController* Instance() { return instance.Get(); }
    static Save::ISaveManager* SaveManager() { return saveManager; }
    static Audio::IAudioManager* AudioManager() { return audioManager; }
    static Vibration::IVibrationManager* VibrationManager() { return vibrationManager; }
    static Input::IInputManager* InputManager() { return inputManager; }
    // Rewarded videos for gold.
    static Ads::IAdsManager* AdsManager() { return adsManager; }
    // The texts shown to players, in the chosen language.
    static Localization::Strings* Strings() { return strings; }
    static Currencies::CurrenciesManager* GetCurrenciesManager();
    static UpgradesManager* GetUpgradesManager();
    static const Fernhollow::ProjectSettings* GetProjectSettings();
    static CurrencySave* Gold() { return gold; }
    static CurrencySave* TempGold() { return tempGold; }
    static StageSave* GetStageSave() { return stageSave; }
    static Audio::AudioSourceRef Music() { return music; }
    static bool FirstTimeLoaded() { return firstTimeLoaded; }

    static void RegisterSaveManager(Save::ISaveManager* manager) { saveManager = manager; }
    static void RegisterAudioManager(Audio::IAudioManager* manager) { audioManager = manager; }
    static void RegisterVibrationManager(Vibration::IVibrationManager* manager) { vibrationManager = manager; }
    static void RegisterInputManager(Input::IInputManager* manager) { inputManager = manager; }
    static void RegisterAdsManager(Ads::IAdsManager* manager) { adsManager = manager; }
    static void RegisterStrings(Localization::Strings* service) { strings = service; }

    static void ChangeMusic(const std::string& musicName);
    static void ChangeMusic(Audio::SoundContainer& music);
    static void LoadStage();
    // Prepares the stage record for a new run of the selected stage: from the
    // start of the timeline, level 0, no kills, and no abilities left over
    // from an earlier run (so a new run cut short before it began does not
    // continue with the old run's kills and abilities).
    static void PrepareNewRun();
    static void LoadMainMenu();

    static std::optional<std::string> GetLoadingScreenSceneName();
    static std::optional<std::string> GetMainMenuSceneName();
    static std::optional<std::string> GetGameSceneName();
    static bool SceneExists(const std::string& sceneName);
    // Progress (0..1) of the single-mode scene load the flow is waiting on,
    // for the loading screen; none while no such load is in flight.
    static std::optional<float> SceneLoadProgress();

    // Clears every static slot (tests start from a fresh process state).
    static void ResetStatics();

protected:
    void Awake() override;
    void Start() override;

private:
    static Engine::Routines::Routine StageLoadingRoutine();
    static Engine::Routines::Routine MainMenuLoadingRoutine();
    static Engine::Routines::Routine LoadAsyncScene(std::optional<std::string> sceneName,
                                                    Engine::Core::LoadSceneMode mode);
    static Engine::Routines::Routine UnloadAsyncScene(std::optional<std::string> sceneName);
    static void FadeOutMusic();
    static void FadeInMusic(Audio::AudioSourceRef track);

    static inline Engine::Core::Ref<GameController> instance;
    static inline Save::ISaveManager* saveManager = nullptr;
    static inline Audio::IAudioManager* audioManager = nullptr;
    static inline Vibration::IVibrationManager* vibrationManager = nullptr;
    static inline Input::IInputManager* inputManager = nullptr;
    static inline Ads::IAdsManager* adsManager = nullptr;
    static inline Localization::Strings* strings = nullptr;
    static inline CurrencySave* gold = nullptr;
    static inline CurrencySave* tempGold = nullptr;
    static inline StageSave* stageSave = nullptr;
    static inline Audio::AudioSourceRef music;
    static inline bool firstTimeLoaded = false;
    static inline std::weak_ptr<Engine::Core::AsyncOperation> sceneLoad;
};

} // namespace Fernhollow
