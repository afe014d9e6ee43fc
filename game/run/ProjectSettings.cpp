#include "game/run/ProjectSettings.h"

#include "engine/core/JsonReader.h"
#include "engine/core/LoadError.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace Fernhollow {

ProjectSettings ProjectSettings::Load(const std::string& path)
{
    ProjectSettings settings;
    if (!std::filesystem::exists(path)) {
        Engine::Core::Log::Warning("Project settings " + path + " not found; using the default scene names");
        return settings;
    }
    nlohmann::json json;
    try {
        json = Engine::Core::JsonReader::ParseFile(path);
    } catch (const Engine::Core::LoadError& e) {
        Engine::Core::Log::Error("Project settings " + std::string(e.what()) + "; using the default scene names");
        return settings;
    }
    if (!json.is_object()) {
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
