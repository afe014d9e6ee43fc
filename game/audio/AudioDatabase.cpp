/*
 * Turns the JSON text of a sound database into ready-made containers, stopping at the first
 * problem. Load reads the file and hands its text to Parse, which checks size and nesting before
 * the JSON is built and then takes the entries through ParseEntry. Fields checks each object and
 * puts the path of the bad field in the error, while LoadRecipe supplies the clips. One clip cache
 * spans a single Parse call, so entries naming the same recipe share a clip. No database is
 * returned unless every entry succeeds.
 */
#include "game/audio/AudioDatabase.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecipeError.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/audio/SoundSynthesizer.h"
#include "engine/core/Log.h"
#include "game/audio/AudioDatabaseError.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <map>
#include <memory>
#include <sstream>

namespace Fernhollow::Audio {

namespace {

using Json = nlohmann::json;
using ClipCache = std::map<std::string, std::shared_ptr<const Engine::Audio::AudioClip>>;

// Counts open brackets in one pass without checking that they match; malformed text is left to the
// parser. The documented layout needs five levels (root, sounds, entry, audioClip, volume), and a
// ninth open bracket throws.
void CheckDepth(std::string_view text, const std::string& origin)
{
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        // Brackets inside strings do not count, and an escaped quote must not end the string: in
        // "a\"[" the bracket is still text.
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > AudioDatabase::MAX_JSON_DEPTH) {
                throw AudioDatabaseError(origin, "", "nested deeper than " +
                                                         std::to_string(AudioDatabase::MAX_JSON_DEPTH) + " levels");
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
}

// One JSON object read field by field: every field is required and every
// key must be known.
class Fields {
public:
    // Keeps references to the object and the origin, so both must outlive this reader. Unknown
    // keys are reported here, before Required can notice a missing field.
    Fields(const Json& object, std::string path, const std::string& origin,
           std::initializer_list<std::string_view> known)
        : object(object), path(std::move(path)), origin(origin)
    {
        if (!object.is_object()) {
            // The parameter of the same name has been moved from, so the member is read instead.
            throw AudioDatabaseError(origin, this->path.empty() ? std::string("(root)") : this->path,
                                     "must be an object");
        }
        for (const auto& [key, value] : object.items()) {
            if (std::find(known.begin(), known.end(), key) == known.end()) {
                Fail(key, "unknown field");
            }
        }
    }

    // Builds the dotted path for errors, such as sounds[3].audioClip.recipe; at the root the key
    // stands alone.
    std::string Name(std::string_view key) const
    {
        return path.empty() ? std::string(key) : path + "." + std::string(key);
    }

    [[noreturn]] void Fail(std::string_view key, const std::string& problem) const
    {
        throw AudioDatabaseError(origin, Name(key), problem);
    }

    const Json& Required(std::string_view key) const
    {
        const auto it = object.find(key);
        if (it == object.end()) {
            Fail(key, "missing");
        }
        return *it;
    }

    std::string Text(std::string_view key) const
    {
        const Json& v = Required(key);
        if (!v.is_string()) {
            Fail(key, "must be text");
        }
        return v.get<std::string>();
    }

    float Number(std::string_view key, double min, double max) const
    {
        const Json& v = Required(key);
        if (!v.is_number()) {
            Fail(key, "must be a number");
        }
        // Checked as double, because narrowing to float first could round a value just outside the
        // limits onto one.
        const double d = v.get<double>();
        if (!std::isfinite(d) || d < min || d > max) {
            Fail(key, RangeProblem(d, min, max));
        }
        return static_cast<float>(d);
    }

    // [min, max] with min <= max, both within the limits.
    Engine::Core::Vector2 Range(std::string_view key, double min, double max) const
    {
        const Json& v = Required(key);
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
            Fail(key, "must be a list of two numbers [min, max]");
        }
        const double lo = v[0].get<double>();
        const double hi = v[1].get<double>();
        for (double d : {lo, hi}) {
            if (!std::isfinite(d) || d < min || d > max) {
                Fail(key, RangeProblem(d, min, max));
            }
        }
        // Equal ends are accepted: [1, 1] fixes the value.
        if (lo > hi) {
            Fail(key, "min is above max");
        }
        return {static_cast<float>(lo), static_cast<float>(hi)};
    }

private:
    static std::string RangeProblem(double d, double min, double max)
    {
        std::ostringstream s;
        s << "must be between " << min << " and " << max << ", not " << d;
        return s.str();
    }

    const Json& object;
    std::string path;
    const std::string& origin;
};

// Returns the clip of the entry's recipe, synthesising it only the first time its path is seen in
// this parse. Failures are reported against the recipe field.
std::shared_ptr<const Engine::Audio::AudioClip> LoadRecipe(const Fields& f, const std::filesystem::path& recipeRoot,
                                                           ClipCache& cache)
{
    const std::string recipe = f.Text("recipe");
    const std::filesystem::path relative(recipe);
    // The parts are tested before normalising, so a/../b.json is refused even though it would stay
    // inside the folder.
    if (recipe.empty() || relative.is_absolute() || relative.extension() != ".json" ||
        std::any_of(relative.begin(), relative.end(), [](const auto& part) { return part == ".."; })) {
        f.Fail("recipe", "\"" + recipe + "\" must be a .json path inside the audio content folder");
    }
    const std::filesystem::path file = recipeRoot / relative;
    // Normalising lets a/./b.json and a/b.json share one cache entry.
    const std::string key = file.lexically_normal().string();
    if (auto it = cache.find(key); it != cache.end()) {
        return it->second;
    }
    // With an error_code, a failed lookup gives false instead of throwing a filesystem error.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        f.Fail("recipe", "no recipe file " + file.string());
    }
    try {
        std::shared_ptr<const Engine::Audio::AudioClip> clip = Engine::Audio::SoundSynthesizer::LoadClip(file);
        // Stored only after success; the cache and the entries using the clip share its ownership.
        cache.emplace(key, clip);
        return clip;
    } catch (const Engine::Audio::RecipeError& e) {
        f.Fail("recipe", std::string("bad recipe: ") + e.what());
    } catch (const std::exception& e) {
        // Reading or synthesising can fail in ways the recipe reader does not
        // name (a clip the synthesiser refuses, an unreadable file); callers
        // only handle AudioDatabaseError.
        f.Fail("recipe", std::string("cannot load recipe ") + file.string() + ": " + e.what());
    }
}

// Reads a sound or the music entry, which have the same shape. The path says where the entry sits,
// such as sounds[0], and prefixes the field names in errors. Duplicate names pass here;
// AudioManager::Awake deals with them.
SoundContainer ParseEntry(const Json& json, const std::string& path, const std::string& origin,
                          const std::filesystem::path& recipeRoot, ClipCache& cache)
{
    const Fields f(json, path, origin, {"name", "cooldown", "audioClip"});
    std::string name = f.Text("name");
    if (name.empty()) {
        f.Fail("name", "must not be empty");
    }
    const float cooldown = f.Number("cooldown", 0.0, AudioDatabase::MAX_COOLDOWN);
    const Fields clip(f.Required("audioClip"), f.Name("audioClip"), origin, {"recipe", "volume", "pitch"});
    // The ranges are checked before the (slower) synthesis.
    const Engine::Core::Vector2 volume = clip.Range("volume", 0.0, 1.0);
    const Engine::Core::Vector2 pitch =
        clip.Range("pitch", Engine::Audio::AudioSource::MIN_PITCH, Engine::Audio::AudioSource::MAX_PITCH);
    auto audioClip = LoadRecipe(clip, recipeRoot, cache);
    return SoundContainer(std::move(name), cooldown, AudioClipData(std::move(audioClip), volume, pitch));
}

} // namespace

// Takes ready-made containers with none of the checks of Parse; clipCount stays 0.
AudioDatabase::AudioDatabase(std::vector<SoundContainer> sounds, SoundContainer music)
    : sounds(std::move(sounds)), music(std::move(music))
{
}

AudioDatabase AudioDatabase::Parse(std::string_view text, const std::string& origin,
                                   const std::filesystem::path& recipeRoot)
{
    if (text.size() > MAX_FILE_BYTES) {
        throw AudioDatabaseError(origin, "", "larger than " + std::to_string(MAX_FILE_BYTES) + " bytes");
    }
    CheckDepth(text, origin);
    // With exceptions turned off, a syntax error yields a discarded value, which can then be
    // reported as an AudioDatabaseError like other content problems.
    const Json root = Json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) {
        throw AudioDatabaseError(origin, "", "not valid JSON");
    }
    const Fields f(root, "", origin, {"sounds", "music"});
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
    // Counts distinct recipe paths, not entries: three sounds on one recipe add one.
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
    const std::string origin = file.string();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw AudioDatabaseError(origin, "", "cannot be opened");
    }
    std::string text;
    // One byte more than the limit, so Parse can tell a file of exactly 1048576 bytes, which
    // passes, from a longer one without the rest being read.
    text.resize(MAX_FILE_BYTES + 1);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A shorter file ends the read early and sets the fail bit; gcount still gives the number of
    // bytes obtained.
    text.resize(static_cast<std::size_t>(in.gcount()));
    return Parse(text, origin, file.parent_path());
}

} // namespace Fernhollow::Audio
