/*
 * Turns the database JSON into playable sound entries in two passes. The first reads each entry,
 * checks its fields and parses its recipe, gathering recipes in one shared list so that entries
 * naming the same file share a clip. The second makes one clip per recipe and, unless the audio
 * device is silent, renders them in parallel before the entries are assembled around them. Entries
 * refer to clips by index until then. Bad content surfaces as a LoadError, so a caller gets either
 * a complete database or an exception.
 */
#include "game/audio/AudioDatabase.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/audio/SoundSynthesizer.h"
#include "engine/core/JsonReader.h"
#include "engine/core/LoadError.h"
#include "engine/core/Log.h"
#include "engine/jobs/JobSystem.h"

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

using Engine::Core::JsonReader;
using Engine::Core::LoadError;

// [min, max] with min <= max, both within the limits.
Engine::Core::Vector2 Range(const JsonReader& f, std::string_view key, double min, double max)
{
    const Json& v = f.Required(key);
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
        f.Fail(key, "must be a list of two numbers [min, max]");
    }
    // The bounds are checked one by one before their order, so an out-of-range number is reported
    // as such. Equal bounds pass: [0.8, 0.8] pins the value, while [0.9, 0.8] fails.
    const double lo = JsonReader::NumberIn(v[0], min, max, f.Origin(), f.Name(key));
    const double hi = JsonReader::NumberIn(v[1], min, max, f.Origin(), f.Name(key));
    if (lo > hi) {
        f.Fail(key, "min is above max");
    }
    return {static_cast<float>(lo), static_cast<float>(hi)};
}

// Recipes read while the entries are parsed, rendered afterwards all at once.
struct PendingClips {
    // Maps a normalised recipe path to its index in the three lists below, which grow together:
    // recipes[i], texts[i] and files[i] describe the same file.
    std::map<std::string, std::size_t> byFile;
    std::vector<Engine::Audio::SoundRecipe> recipes;
    std::vector<std::string> texts;
    std::vector<std::string> files;
};

struct PendingEntry {
    std::string name;
    float cooldown = 0.0f;
    Engine::Core::Vector2 volume;
    Engine::Core::Vector2 pitch;
    // Index into PendingClips, and later into the list of clips, which keeps the same order; the
    // clip itself does not exist yet while entries are parsed.
    std::size_t clip = 0;
};

std::size_t LoadRecipe(const JsonReader& f, const std::filesystem::path& recipeRoot, PendingClips& pending)
{
    const std::string recipe = f.String("recipe");
    const std::filesystem::path relative(recipe);
    // Compares whole path parts, so "sfx/../a.json" is refused while a file called "a..b.json"
    // passes. The extension test is case-sensitive.
    if (recipe.empty() || relative.is_absolute() || relative.extension() != ".json" ||
        std::any_of(relative.begin(), relative.end(), [](const auto& part) { return part == ".."; })) {
        f.Fail("recipe", "\"" + recipe + "\" must be a .json path inside the audio content folder");
    }
    const std::filesystem::path file = recipeRoot / relative;
    // Normalising the text of the path lets "./sfx/a.json" and "sfx/a.json" meet in one key, so
    // the second entry reuses the first one's index and the file is not read twice.
    const std::string key = file.lexically_normal().string();
    if (auto it = pending.byFile.find(key); it != pending.byFile.end()) {
        return it->second;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        f.Fail("recipe", "no recipe file " + file.string());
    }
    try {
        // The text is moved into the list only after the parse, since Parse still needs it; it is
        // kept because rendering takes it along with the recipe.
        std::string text = JsonReader::ReadText(file, Engine::Audio::SoundRecipe::MAX_FILE_BYTES);
        pending.recipes.push_back(Engine::Audio::SoundRecipe::Parse(text, file.string(), file.stem().string()));
        pending.texts.push_back(std::move(text));
    } catch (const LoadError& e) {
        f.Fail("recipe", std::string("bad recipe: ") + e.what());
    } catch (const std::exception& e) {
        // An unreadable file fails in ways the recipe reader does not name;
        // callers only handle LoadError.
        f.Fail("recipe", std::string("cannot load recipe ") + file.string() + ": " + e.what());
    }
    pending.files.push_back(file.string());
    pending.byFile.emplace(key, pending.recipes.size() - 1);
    return pending.recipes.size() - 1;
}

PendingEntry ParseEntry(const Json& json, const std::string& path, const std::string& origin,
                        const std::filesystem::path& recipeRoot, PendingClips& pending)
{
    const JsonReader f(json, origin, path, {"name", "cooldown", "audioClip"});
    PendingEntry entry;
    entry.name = f.String("name");
    if (entry.name.empty()) {
        f.Fail("name", "must not be empty");
    }
    entry.cooldown = f.Number("cooldown", 0.0, AudioDatabase::MAX_COOLDOWN);
    const JsonReader clip(f.Required("audioClip"), origin, f.Name("audioClip"), {"recipe", "volume", "pitch"});
    entry.volume = Range(clip, "volume", 0.0, 1.0);
    entry.pitch = Range(clip, "pitch", Engine::Audio::AudioSource::MIN_PITCH, Engine::Audio::AudioSource::MAX_PITCH);
    entry.clip = LoadRecipe(clip, recipeRoot, pending);
    return entry;
}

// Synthesis is most of the load, so a clip is rendered (or read from the content cache) only
// when it is first heard. A device that plays gets every clip up front, on the job workers and
// the longest (the music) first, so no sound waits for its first play; a silent one gets none.
std::vector<std::shared_ptr<const Engine::Audio::AudioClip>> RenderAll(const PendingClips& pending,
                                                                       const std::string& origin)
{
    // clips[i] belongs to recipes[i]; the indexes stored in the entries rely on this, so the
    // sorting below touches only a separate order list.
    std::vector<std::shared_ptr<const Engine::Audio::AudioClip>> clips(pending.recipes.size());
    for (std::size_t i = 0; i < clips.size(); ++i) {
        clips[i] = Engine::Audio::SoundSynthesizer::RenderLater(pending.recipes[i], pending.texts[i],
                                                                std::filesystem::absolute(pending.files[i]).string());
    }
    if (Engine::Audio::AudioSystem::Main().IsSilent()) {
        return clips;
    }
    std::vector<std::size_t> order(pending.recipes.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    // Durations of 2, 60 and 5 seconds give the order 1, 2, 0; equal lengths keep the order in
    // which they were first read.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return pending.recipes[a].Duration() > pending.recipes[b].Duration();
    });
    // The lambda holds references to clips and order, both locals, so Complete must return before
    // this function may leave. Samples is called for its effect of rendering; its result is
    // dropped.
    Engine::Jobs::JobHandle job = Engine::Jobs::JobSystem::ScheduleFor(
        order.size(), 1, [&](std::size_t i) { static_cast<void>(clips[order[i]]->Samples()); });
    try {
        job.Complete();
    } catch (const std::exception& e) {
        throw LoadError(origin, "sounds", std::string("cannot synthesise the recipes: ") + e.what());
    }
    return clips;
}

} // namespace

// Leaves clipCount at 0, since these containers bring clips that were not loaded here.
AudioDatabase::AudioDatabase(std::vector<SoundContainer> sounds, SoundContainer music)
    : sounds(std::move(sounds)), music(std::move(music))
{}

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
    PendingClips pending;
    std::vector<PendingEntry> entries;
    entries.reserve(list.size() + 1);
    for (std::size_t i = 0; i < list.size(); ++i) {
        entries.push_back(ParseEntry(list[i], "sounds[" + std::to_string(i) + "]", origin, recipeRoot, pending));
    }
    // Music goes last, which the assembly below depends on: with 3 sounds there are 4 entries, the
    // loop takes 0 to 2 and back() is the music.
    entries.push_back(ParseEntry(f.Required("music"), "music", origin, recipeRoot, pending));
    const auto clips = RenderAll(pending, origin);

    // Moves the name out, so an entry can be converted only once; the clip pointer is copied
    // because several entries may share it.
    auto container = [&](PendingEntry& e) {
        return SoundContainer(std::move(e.name), e.cooldown, AudioClipData(clips[e.clip], e.volume, e.pitch));
    };
    AudioDatabase database;
    database.sounds.reserve(list.size());
    for (std::size_t i = 0; i + 1 < entries.size(); ++i) {
        database.sounds.push_back(container(entries[i]));
    }
    database.music = container(entries.back());
    // Counts recipe files, not entries: 3 sounds and the music drawing on 2 files give 2.
    database.clipCount = clips.size();
    const auto elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started);
    std::ostringstream message;
    message << "Audio database " << origin << ": " << database.sounds.size() << " sounds, " << clips.size()
            << " clips ready in " << static_cast<long>(elapsed.count()) << " ms";
    Engine::Core::Log::Info(message.str());
    return database;
}

AudioDatabase AudioDatabase::Load(const std::filesystem::path& file)
{
    return Parse(JsonReader::ReadText(file, MAX_FILE_BYTES), file.string(), file.parent_path());
}

} // namespace Fernhollow::Audio
