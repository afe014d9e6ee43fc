#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace Fernhollow {

// Names of the three scenes the game moves between.
class ProjectSettings {
public:
    ProjectSettings() = default;
    ProjectSettings(std::string mainMenu, std::string game, std::string loading)
        : mainMenuSceneName(std::move(mainMenu)), gameSceneName(std::move(game)), loadingSceneName(std::move(loading))
    {}

    const std::string& MainMenuSceneName() const { return mainMenuSceneName; }
    const std::string& GameSceneName() const { return gameSceneName; }
    const std::string& LoadingSceneName() const { return loadingSceneName; }

    // Reads content/project_settings.json through the bounded content reader; a missing file or
    // field keeps the defaults, a broken one is an Engine::Core::LoadError naming the field.
    static ProjectSettings Load(const std::string& path);
    static ProjectSettings Parse(const nlohmann::json& json, const std::string& origin);

private:
    std::string mainMenuSceneName = "Main Menu";
    std::string gameSceneName = "Game";
    std::string loadingSceneName = "Loading Screen";
};

} // namespace Fernhollow
