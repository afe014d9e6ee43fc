/*
 * Reads one language's JSON file into two key-to-text maps and handles the numbered placeholders
 * inside texts. Load reads the file and hands it to Parse, which checks the shape and fills both
 * maps through ReadSection; any fault found there throws, so no half-read table is returned.
 * Placeholders and Fill each scan for "{n}" and must accept the same syntax, or a text could pass
 * a comparison of placeholders and still be filled differently.
 */
#include "game/localization/StringTable.h"

#include "engine/core/JsonReader.h"
#include "engine/core/LoadError.h"

namespace Fernhollow::Localization {

using Engine::Core::JsonReader;
using Engine::Core::LoadError;

namespace {

// Texts are short; a table of thousands would be a broken file.
constexpr std::size_t MAX_ENTRIES = 4096;

// An absent section is accepted and leaves `into` empty; a present one must be an object whose
// keys are non-empty and whose values are strings.
void ReadSection(const JsonReader& root, std::string_view key, std::map<std::string, std::string, std::less<>>& into)
{
    const JsonReader::Json* section = root.Find(key);
    if (section == nullptr) {
        return;
    }
    const std::string entry = root.Name(key);
    if (!section->is_object()) {
        throw LoadError(root.Origin(), entry, "is not an object of texts");
    }
    if (section->size() > MAX_ENTRIES) {
        throw LoadError(root.Origin(), entry, "holds more than " + std::to_string(MAX_ENTRIES) + " texts");
    }
    for (const auto& [name, value] : section->items()) {
        const std::string field = JsonReader::Named(entry, name);
        if (name.empty()) {
            throw LoadError(root.Origin(), field, "an empty key");
        }
        if (!value.is_string()) {
            throw LoadError(root.Origin(), field, "is not a text");
        }
        into.emplace(name, value.get<std::string>());
    }
}

} // namespace

StringTable StringTable::Load(const std::filesystem::path& file)
{
    return Parse(JsonReader::ReadText(file, MAX_FILE_BYTES), file.string());
}

StringTable StringTable::Parse(std::string_view jsonText, const std::string& origin)
{
    const JsonReader::Json document = JsonReader::ParseText(jsonText, origin, MAX_FILE_BYTES);
    if (!document.is_object()) {
        throw LoadError(origin, "", "is not an object");
    }
    const JsonReader root(document, origin, "", {"texts", "names"});
    StringTable table;
    table.origin = origin;
    // "texts" is asked for explicitly because ReadSection passes over a missing section; "names"
    // may be absent.
    root.Required("texts");
    ReadSection(root, "texts", table.texts);
    ReadSection(root, "names", table.names);
    return table;
}

// The pointer leads into this table's map, so it must not outlive the table. The map's transparent
// comparison lets a string_view be looked up without building a string.
const std::string* StringTable::FindText(std::string_view key) const
{
    const auto it = texts.find(key);
    return it == texts.end() ? nullptr : &it->second;
}

const std::string* StringTable::FindName(std::string_view key) const
{
    const auto it = names.find(key);
    return it == names.end() ? nullptr : &it->second;
}

std::set<int> StringTable::Placeholders(std::string_view text)
{
    std::set<int> found;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '{') {
            continue;
        }
        std::size_t end = i + 1;
        int number = 0;
        // Reads at most two digits: "{12}" is number 12, while in "{123}" the scan stops at the 3,
        // finds no closing brace and treats it all as plain text.
        while (end < text.size() && text[end] >= '0' && text[end] <= '9' && end - i <= 2) {
            number = number * 10 + (text[end] - '0');
            ++end;
        }
        if (end > i + 1 && end < text.size() && text[end] == '}') {
            found.insert(number);
            // The loop's ++i then steps past the closing brace. After a failed match the scan
            // resumes at the next character, so "{{0}" still yields 0.
            i = end;
        }
    }
    return found;
}

std::string StringTable::Fill(std::string_view text, const std::vector<std::string>& values)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{') {
            std::size_t end = i + 1;
            std::size_t number = 0;
            while (end < text.size() && text[end] >= '0' && text[end] <= '9' && end - i <= 2) {
                number = number * 10 + static_cast<std::size_t>(text[end] - '0');
                ++end;
            }
            if (end > i + 1 && end < text.size() && text[end] == '}' && number < values.size()) {
                // Inserted values are not scanned again, so a value of "{1}" appears literally.
                // "{0}/{1}" filled with just "3" gives "3/{1}".
                result += values[number];
                i = end;
                continue;
            }
        }
        result += text[i];
    }
    return result;
}

} // namespace Fernhollow::Localization
