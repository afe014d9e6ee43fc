/*
 * Turns the JSON file of scene names into a ProjectSettings value: Load deals with an absent file,
 * and Parse checks the object and lays the fields it finds over the defaults.
 */
#include "game/run/ProjectSettings.h"

#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"

#include <filesystem>

namespace Fernhollow {

ProjectSettings ProjectSettings::Load(const std::string& path)
{
    // With an error code, exists does not throw: a lookup that fails reads as absent and also ends
    // in the defaults.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        Engine::Core::Log::Warning("Project settings " + path + " not found; using the default scene names");
        return {};
    }
    return Parse(Engine::Core::JsonReader::ParseFile(path), path);
}

ProjectSettings ProjectSettings::Parse(const nlohmann::json& json, const std::string& origin)
{
    Engine::Core::JsonReader::ExpectObject(json, origin, "",
                                           {"mainMenuSceneName", "gameSceneName", "loadingSceneName"});
    const Engine::Core::JsonReader fields(json, origin, "", {"mainMenuSceneName", "gameSceneName", "loadingSceneName"});
    ProjectSettings settings;
    // An object holding only "gameSceneName" changes that one name; the other two stay as
    // constructed.
    auto read = [&](const char* key, std::string& field) {
        if (fields.Has(key)) {
            field = fields.NonEmptyString(key);
        }
    };
    read("mainMenuSceneName", settings.mainMenuSceneName);
    read("gameSceneName", settings.gameSceneName);
    read("loadingSceneName", settings.loadingSceneName);
    return settings;
}

} // namespace Fernhollow
