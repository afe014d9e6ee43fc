#pragma once

#include "game/localization/Language.h"

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Fernhollow::Localization {

// One language's texts, content/strings/<code>.json:
//   { "texts": { "lobby.play": "开始冒险", "lobby.stageNumber": "关卡 {0}", ... },
//     "names": { "ability.Fireball.title": "Fireball", ... } }
// "texts" are the interface's texts; "{0}", "{1}" … stand for values the
// game fills in. "names" translate content names by content id; the default
// language has none, its names are the ones authored with the content.
class StringTable {
public:
    static constexpr std::size_t MAX_FILE_BYTES = 1 << 20;

    // Throws Engine::Core::LoadError naming the file and the key.
    static StringTable Load(const std::filesystem::path& file);
    static StringTable Parse(std::string_view jsonText, const std::string& origin);

    const std::string& Origin() const { return origin; }
    const std::map<std::string, std::string, std::less<>>& Texts() const { return texts; }
    const std::map<std::string, std::string, std::less<>>& Names() const { return names; }
    // None when the key is absent.
    const std::string* FindText(std::string_view key) const;
    const std::string* FindName(std::string_view key) const;

    // The placeholder numbers a text holds ("{0} → {1}" holds 0 and 1).
    static std::set<int> Placeholders(std::string_view text);
    // The text with each "{n}" replaced by values[n]; a placeholder without a value stays as written.
    static std::string Fill(std::string_view text, const std::vector<std::string>& values);

private:
    std::string origin;
    std::map<std::string, std::string, std::less<>> texts;
    std::map<std::string, std::string, std::less<>> names;
};

} // namespace Fernhollow::Localization
