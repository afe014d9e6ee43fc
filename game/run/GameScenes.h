#pragma once

#include "game/common/PresetData.h"
#include "game/localization/Language.h"

#include <filesystem>
#include <optional>
#include <string>

namespace Engine::Core {
class Scene;
}

namespace Fernhollow {

// The build's scene list: "Main Menu", "Loading Screen" and "Game", each a
// builder that lays out the scene's objects.
class GameScenes {
public:
    static constexpr const char* MAIN_MENU = "Main Menu";
    static constexpr const char* LOADING_SCREEN = "Loading Screen";
    static constexpr const char* GAME = "Game";

    // Loads the process-wide content (throws a clear error on broken data)
    // and registers the scenes.
    static void RegisterAll(const std::string& contentDir);
    static const char* FirstScene() { return MAIN_MENU; }
    // Rasterises the world and UI sprites of the content folder into the atlas.
    static void LoadSprites(const std::string& contentDir);
    static const std::string& ContentDir();
    // Why the last scene build failed on broken content (empty when none did).
    static const std::string& LastBuildError() { return lastBuildError; }
    // When set, every game scene gets a bot that plays the run.
    static void SetAutoplay(bool enabled) { autoplay = enabled; }
    // When set, every game scene starts from this preset (time, level, abilities).
    static void SetTestingPreset(std::optional<PresetData> preset) { testingPreset = std::move(preset); }
    // When set, every run writes its summary to this file as it ends.
    static void SetSummaryFile(std::optional<std::filesystem::path> file) { summaryFile = std::move(file); }

    // When set, the texts show in this language from the start, whatever the save holds.
    static void SetLanguageOverride(std::optional<Localization::Language> language) { languageOverride = language; }

private:
    static void BuildMainMenu();
    static void BuildLoadingScreen();
    static void BuildGame(Engine::Core::Scene& scene);
    static void EnsureProcessServices();
    static inline bool autoplay = false;
    static inline std::optional<PresetData> testingPreset;
    static inline std::optional<std::filesystem::path> summaryFile;
    static inline std::string lastBuildError;
    static inline std::optional<Localization::Language> languageOverride;
};

} // namespace Fernhollow
