/*
 * Loads the tables of all languages together and makes sure they agree before anyone can use them.
 * Load returns a cached set or builds one through the constructor, which compares every later
 * table with the first. Both the constructor and Table rely on position, so the tables,
 * ALL_LANGUAGES and the Language values must share one order, with the default language first.
 */
#include "game/localization/StringTables.h"

#include "engine/core/JsonReader.h"
#include "engine/core/LoadError.h"

#include <filesystem>
#include <map>

namespace Fernhollow::Localization {

using Engine::Core::JsonReader;
using Engine::Core::LoadError;

namespace {

std::map<std::string, std::shared_ptr<const StringTables>>& Cache()
{
    static std::map<std::string, std::shared_ptr<const StringTables>> cache;
    return cache;
}

// For error messages: the set 0 and 2 becomes "{0} {2}", an empty set "none".
std::string Numbers(const std::set<int>& placeholders)
{
    std::string text;
    for (int number : placeholders) {
        text += (text.empty() ? "" : " ") + ("{" + std::to_string(number) + "}");
    }
    return text.empty() ? "none" : text;
}

} // namespace

std::shared_ptr<const StringTables> StringTables::Load(const std::string& contentDir)
{
    // The path text is the cache key, so two spellings of one folder are loaded separately.
    const std::string folder = (std::filesystem::path(contentDir) / FOLDER).string();
    auto& cache = Cache();
    if (auto it = cache.find(folder); it != cache.end()) {
        return it->second;
    }
    std::vector<StringTable> tables;
    for (Language language : ALL_LANGUAGES) {
        tables.push_back(
            StringTable::Load(std::filesystem::path(folder) / (std::string(LanguageCode(language)) + ".json")));
    }
    auto loaded = std::make_shared<const StringTables>(std::move(tables));
    // Reached only after every file loaded and passed its checks; a failed load leaves nothing
    // behind and the next call reads the files again.
    cache.emplace(folder, loaded);
    return loaded;
}

// Sets already handed out live on through their shared pointers.
void StringTables::ClearCache() { Cache().clear(); }

StringTables::StringTables(std::vector<StringTable> loaded) : tables(std::move(loaded))
{
    // Must come before the loop, which takes tables[0] as the reference.
    if (tables.size() != ALL_LANGUAGES.size()) {
        throw LoadError(FOLDER, "", "one table per language is needed");
    }
    for (std::size_t i = 1; i < tables.size(); ++i) {
        Check(tables[0], tables[i]);
    }
}

const StringTable& StringTables::Table(Language language) const
{
    return tables.at(static_cast<std::size_t>(language));
}

void StringTables::Check(const StringTable& reference, const StringTable& other)
{
    for (const auto& [key, text] : reference.Texts()) {
        const std::string entry = JsonReader::Named("texts", key);
        const std::string* translated = other.FindText(key);
        if (translated == nullptr) {
            throw LoadError(other.Origin(), entry, "is missing (" + reference.Origin() + " has it)");
        }
        const std::set<int> expected = StringTable::Placeholders(text);
        const std::set<int> found = StringTable::Placeholders(*translated);
        // Sets are compared, so order and repetition are free: "{0} of {1}" matches "{1}: {0}".
        if (expected != found) {
            throw LoadError(other.Origin(), entry,
                            "holds placeholders " + Numbers(found) + " where " + reference.Origin() + " holds " +
                                Numbers(expected));
        }
    }
    // The first pass cannot see keys that only `other` has. Content names are not compared here.
    for (const auto& [key, text] : other.Texts()) {
        if (reference.FindText(key) == nullptr) {
            throw LoadError(other.Origin(), JsonReader::Named("texts", key), "is not a text of " + reference.Origin());
        }
    }
}

} // namespace Fernhollow::Localization
