#include "game/audio/AudioDatabase.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/audio/SoundSynthesizer.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/LoadError.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <sstream>

namespace Fernhollow::Audio {

namespace {

using Json = nlohmann::json;
using ClipCache = std::map<std::string, std::shared_ptr<const Engine::Audio::AudioClip>>;

using Engine::Core::JsonReader;
using Engine::Core::LoadError;

// [min, max] with min <= max, both within the limits.
Engine::Core::Vector2 Range(const JsonReader& f, std::string_view key, double min, double max)
{
    const Json& v = f.Required(key);
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
        f.Fail(key, "must be a list of two numbers [min, max]");
    }
    const double lo = JsonReader::NumberIn(v[0], min, max, f.Origin(), f.Name(key));
    const double hi = JsonReader::NumberIn(v[1], min, max, f.Origin(), f.Name(key));
    if (lo > hi) {
        f.Fail(key, "min is above max");
    }
    return {static_cast<float>(lo), static_cast<float>(hi)};
}

std::shared_ptr<const Engine::Audio::AudioClip> LoadRecipe(const JsonReader& f, const std::filesystem::path& recipeRoot,
                                                           ClipCache& cache)
{
    const std::string recipe = f.String("recipe");
    const std::filesystem::path relative(recipe);
    if (recipe.empty() || relative.is_absolute() || relative.extension() != ".json" ||
        std::any_of(relative.begin(), relative.end(), [](const auto& part) { return part == ".."; })) {
        f.Fail("recipe", "\"" + recipe + "\" must be a .json path inside the audio content folder");
    }
    const std::filesystem::path file = recipeRoot / relative;
    const std::string key = file.lexically_normal().string();
    if (auto it = cache.find(key); it != cache.end()) {
        return it->second;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        f.Fail("recipe", "no recipe file " + file.string());
    }
    try {
        std::shared_ptr<const Engine::Audio::AudioClip> clip = Engine::Audio::SoundSynthesizer::LoadClip(file);
        cache.emplace(key, clip);
        return clip;
    } catch (const LoadError& e) {
        f.Fail("recipe", std::string("bad recipe: ") + e.what());
    } catch (const std::exception& e) {
        // Reading or synthesising can fail in ways the recipe reader does not
        // name (a clip the synthesiser refuses, an unreadable file); callers
        // only handle LoadError.
        f.Fail("recipe", std::string("cannot load recipe ") + file.string() + ": " + e.what());
    }
}

SoundContainer ParseEntry(const Json& json, const std::string& path, const std::string& origin,
                          const std::filesystem::path& recipeRoot, ClipCache& cache)
{
    const JsonReader f(json, origin, path, {"name", "cooldown", "audioClip"});
    std::string name = f.String("name");
    if (name.empty()) {
        f.Fail("name", "must not be empty");
    }
    const float cooldown = f.Number("cooldown", 0.0, AudioDatabase::MAX_COOLDOWN);
    const JsonReader clip(f.Required("audioClip"), origin, f.Name("audioClip"), {"recipe", "volume", "pitch"});
    // The ranges are checked before the (slower) synthesis.
    const Engine::Core::Vector2 volume = Range(clip, "volume", 0.0, 1.0);
    const Engine::Core::Vector2 pitch =
        Range(clip, "pitch", Engine::Audio::AudioSource::MIN_PITCH, Engine::Audio::AudioSource::MAX_PITCH);
    auto audioClip = LoadRecipe(clip, recipeRoot, cache);
    return SoundContainer(std::move(name), cooldown, AudioClipData(std::move(audioClip), volume, pitch));
}

} // namespace

AudioDatabase::AudioDatabase(std::vector<SoundContainer> sounds, SoundContainer music)
    : sounds(std::move(sounds)), music(std::move(music))
{
}

AudioDatabase AudioDatabase::Parse(std::string_view text, const std::string& origin,
                                   const std::filesystem::path& recipeRoot)
{
    const Json root = JsonReader::ParseText(text, origin, MAX_FILE_BYTES);
    const JsonReader f(root, origin, "", {"sounds", "music"});
    const Json& list = f.Required("sounds");
    if (!list.is_array() || list.empty() || list.size() > MAX_SOUNDS) {
        f.Fail("sounds", "must be a list of 1 to " + std::to_string(MAX_SOUNDS) + " entries");
    }

    const auto started = std::chrono::steady_clock::now();
    ClipCache cache;
    AudioDatabase database;
    database.sounds.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        database.sounds.push_back(ParseEntry(list[i], "sounds[" + std::to_string(i) + "]", origin, recipeRoot, cache));
    }
    database.music = ParseEntry(f.Required("music"), "music", origin, recipeRoot, cache);
    database.clipCount = cache.size();
    const auto elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started);
    std::ostringstream message;
    message << "Audio database " << origin << ": " << database.sounds.size() << " sounds, " << cache.size()
            << " clips synthesised in " << static_cast<long>(elapsed.count()) << " ms";
    Engine::Core::Log::Info(message.str());
    return database;
}

AudioDatabase AudioDatabase::Load(const std::filesystem::path& file)
{
    return Parse(JsonReader::ReadText(file, MAX_FILE_BYTES), file.string(), file.parent_path());
}

} // namespace Fernhollow::Audio
