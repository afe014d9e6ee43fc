/*
 * Holds typed key-value pairs in a map and moves them to and from a JSON file. Each getter, setter
 * and Save goes through EnsureLoaded, which reads the file once through Load and ReadText; after
 * that the map is what counts and the disk is not read again. Save turns the whole map into text
 * and replaces the file with it. File access goes through FolderFiles, and failures there are
 * logged instead of thrown to the caller.
 */
#include "engine/prefs/Preferences.h"

#include "engine/core/Log.h"
#include "engine/platform/FolderFiles.h"
#include "engine/platform/Platform.h"
#include "engine/serialization/JsonCodec.h"

#include <memory>
#include <optional>
#include <system_error>

namespace Engine::Prefs {

using Engine::Core::Log;
using Engine::Serialization::JsonCodec;

namespace {
// Without a value, the shared store follows the platform's data folder.
std::optional<std::filesystem::path> sharedFolder;
std::unique_ptr<Preferences> shared;
} // namespace

// filePath is built from the member because folder_ has been moved from by then; this relies on
// folder being declared before filePath.
Preferences::Preferences(std::filesystem::path folder_) : folder(std::move(folder_)), filePath(folder / FILE_NAME) {}

namespace {
// The platform's data folder shares its one open descriptor; other folders (tests) are opened.
std::shared_ptr<Platform::FolderFiles> FilesOf(const std::filesystem::path& folder, bool create)
{
    // DataFolderFiles creates a missing folder whatever create says; the flag counts only for
    // other folders.
    if (folder == Platform::Platform::DataFolder())
        return Platform::Platform::DataFolderFiles();
    return Platform::FolderFiles::Open(folder, create);
}
} // namespace

Preferences& Preferences::Shared()
{
    // Follows the platform's data folder when it is changed (tests point it at scratch folders).
    const std::filesystem::path folder = sharedFolder ? *sharedFolder : Platform::Platform::DataFolder();
    // Replacing the store drops its unsaved changes and leaves references from earlier calls
    // dangling, so callers should fetch it again after a folder change.
    if (!shared || shared->filePath.parent_path() != folder)
        shared = std::make_unique<Preferences>(folder);
    return *shared;
}

void Preferences::SetSharedFolder(std::filesystem::path folder)
{
    if (folder.empty())
        sharedFolder.reset();
    else
        sharedFolder = std::move(folder);
    shared.reset();
}

void Preferences::EnsureLoaded()
{
    if (loaded)
        return;
    // Set before loading, so a missing or damaged file is tried and logged once, not on every
    // access.
    loaded = true;
    Load();
}

void Preferences::Load()
{
    std::vector<std::uint8_t> bytes;
    try {
        std::error_code ec;
        // Reading must not make the folder, and FilesOf would do so for the platform's data
        // folder, hence the check first.
        if (!std::filesystem::is_directory(folder, ec))
            return;
        const auto files = FilesOf(folder, false);
        // No file yet is the normal first run, so it is not logged.
        if (files->KindOf(FILE_NAME) == Platform::FolderFiles::Kind::Missing)
            return;
        bytes = files->ReadAll(FILE_NAME, MAX_FILE_BYTES);
    } catch (const std::exception& e) {
        Log::Error(std::string("Preferences file is ignored: ") + e.what());
        return;
    }
    std::string problem;
    std::size_t skipped = 0;
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!ReadText(text, problem, skipped)) {
        Log::Error("Preferences file '" + filePath.string() + "' is ignored: " + problem);
        return;
    }
    if (skipped > 0)
        Log::Warning("Preferences file '" + filePath.string() + "': " + std::to_string(skipped) +
                     " entries that are neither text nor a 32-bit integer are ignored");
}

// Marks the store as loaded, so a later access does not overwrite these values with those on disk.
// The map is cleared before parsing, which is why a damaged text leaves it empty.
bool Preferences::ReadText(std::string_view text, std::string& problem, std::size_t& skipped)
{
    loaded = true;
    values.clear();
    skipped = 0;
    std::string error;
    const auto document = JsonCodec::Parse(text, &error);
    if (!document || !document->is_object()) {
        // Text that parses but is, say, an array has no parser error to report, so it gets its own
        // reason.
        problem = document ? std::string("it is not a JSON object") : error;
        return false;
    }
    for (const auto& [key, value] : document->items()) {
        // For {"a":"x","b":7,"c":[1]} the map ends up with a and b, and skipped is 1.
        if (value.is_string())
            values.insert_or_assign(key, value.get<std::string>());
        else if (const auto number = JsonCodec::ToInt32(value))
            values.insert_or_assign(key, *number);
        else
            ++skipped;
    }
    return true;
}

// The value kind is not written separately: text becomes a JSON string and an integer a JSON
// number, which is how ReadText tells them apart again.
std::string Preferences::ToText() const
{
    JsonCodec::Json document = JsonCodec::Json::object();
    for (const auto& [key, value] : values) {
        if (const auto* text = std::get_if<std::string>(&value))
            document[key] = *text;
        else
            document[key] = std::get<std::int32_t>(value);
    }
    return JsonCodec::Dump(document);
}

void Preferences::SetString(std::string_view key, std::string value)
{
    EnsureLoaded();
    // Replaces the kind along with the value: a key that held an integer now holds text, and
    // GetInt on it returns the fallback.
    values.insert_or_assign(std::string(key), std::move(value));
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback)
{
    EnsureLoaded();
    // The map's std::less<> comparator lets find take the string_view without building a
    // std::string.
    auto it = values.find(key);
    if (it == values.end() || !std::holds_alternative<std::string>(it->second))
        return std::string(fallback);
    return std::get<std::string>(it->second);
}

void Preferences::SetInt(std::string_view key, std::int32_t value)
{
    EnsureLoaded();
    values.insert_or_assign(std::string(key), value);
}

std::int32_t Preferences::GetInt(std::string_view key, std::int32_t fallback)
{
    EnsureLoaded();
    auto it = values.find(key);
    if (it == values.end() || !std::holds_alternative<std::int32_t>(it->second))
        return fallback;
    return std::get<std::int32_t>(it->second);
}

bool Preferences::HasKey(std::string_view key)
{
    EnsureLoaded();
    return values.find(key) != values.end();
}

void Preferences::DeleteKey(std::string_view key)
{
    EnsureLoaded();
    if (auto it = values.find(key); it != values.end())
        values.erase(it);
}

void Preferences::DeleteAll()
{
    // Counts as loaded without reading the file, so old keys cannot come back on the next access,
    // even if the removal below fails.
    loaded = true;
    values.clear();
    try {
        std::error_code ec;
        if (std::filesystem::is_directory(folder, ec))
            FilesOf(folder, false)->Remove(FILE_NAME);
    } catch (const std::exception& e) {
        Log::Error("Cannot delete the preferences file '" + filePath.string() + "': " + e.what());
    }
}

bool Preferences::Save()
{
    // Loads first, so that keys already on disk are in the map and survive the full rewrite, even
    // when Save is the first call on the store.
    EnsureLoaded();
    try {
        FilesOf(folder, true)->WriteAtomic(FILE_NAME, ToText());
    } catch (const std::exception& e) {
        // The map is untouched by a failed write, so Save can be called again.
        Log::Error(std::string("Preferences could not be saved: ") + e.what());
        return false;
    }
    return true;
}

} // namespace Engine::Prefs
