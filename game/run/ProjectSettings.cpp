#include "game/run/ProjectSettings.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace Fernhollow {

ProjectSettings ProjectSettings::Load(const std::string& path)
{
    ProjectSettings settings;
    std::ifstream in(path);
    if (!in) {
        Engine::Core::Log::Warning("Project settings " + path + " not found; using the default scene names");
        return settings;
    }
    const auto json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Engine::Core::Log::Error("Project settings " + path + " is not a JSON object; using the default scene names");
        return settings;
    }
    auto read = [&](const char* key, std::string& field) {
        if (auto it = json.find(key); it != json.end()) {
            if (it->is_string()) {
                field = it->get<std::string>();
            } else {
                Engine::Core::Log::Error("Project settings " + path + ": field '" + key + "' must be a string");
            }
        }
    };
    read("mainMenuSceneName", settings.mainMenuSceneName);
    read("gameSceneName", settings.gameSceneName);
    read("loadingSceneName", settings.loadingSceneName);
    return settings;
}

} // namespace Fernhollow
