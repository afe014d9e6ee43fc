#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace Engine::Prefs {

// Key-value preferences of text and integer values, kept as one JSON file in a data folder.
// Changes live in memory until Save(); the file is loaded on first use. A damaged file is logged
// and ignored: the store then starts empty.
class Preferences {
public:
    static constexpr const char* FILE_NAME = "prefs.json";
    // A preferences file larger than this is treated as damaged.
    static constexpr std::size_t MAX_FILE_BYTES = std::size_t{64} << 20;

    explicit Preferences(std::filesystem::path folder);

    // The process-wide store. Its folder is the one given to SetSharedFolder, else the
    // platform's data folder.
    static Preferences& Shared();
    // Points the shared store at another folder (an empty path: back to the platform's data
    // folder); unsaved changes of the old one are dropped.
    static void SetSharedFolder(std::filesystem::path folder);

    void SetString(std::string_view key, std::string value);
    // The text under the key, or the fallback when the key is absent or holds an integer.
    std::string GetString(std::string_view key, std::string_view fallback = {});
    void SetInt(std::string_view key, std::int32_t value);
    // The integer under the key, or the fallback when the key is absent or holds text.
    std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0);
    bool HasKey(std::string_view key);
    void DeleteKey(std::string_view key);
    // Forgets every key and removes the file.
    void DeleteAll();
    // Writes the file atomically, through the folder's descriptor and never through a link.
    // Returns false (and logs why) when it could not be written.
    bool Save();

    // Replaces what the store holds by the keys of a preferences file's text. A damaged text
    // leaves the store empty and returns false with the reason; entries of another kind are
    // skipped and counted.
    bool ReadText(std::string_view text, std::string& problem, std::size_t& skipped);
    // The text Save() writes.
    std::string ToText() const;

    const std::filesystem::path& FilePath() const { return filePath; }

private:
    using Value = std::variant<std::string, std::int32_t>;

    void EnsureLoaded();
    void Load();

    std::filesystem::path folder;
    std::filesystem::path filePath;
    std::map<std::string, Value, std::less<>> values;
    bool loaded = false;
};

} // namespace Engine::Prefs
