#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace Fernhollow::Localization {

// The languages the game ships a string table for; Chinese is the default.
enum class Language { Chinese, English };

inline constexpr Language DEFAULT_LANGUAGE = Language::Chinese;
inline constexpr std::array<Language, 2> ALL_LANGUAGES{Language::Chinese, Language::English};

// The code a table file and the save record use: "zh", "en".
constexpr std::string_view LanguageCode(Language language) { return language == Language::English ? "en" : "zh"; }

constexpr std::optional<Language> LanguageFromCode(std::string_view code)
{
    for (Language language : ALL_LANGUAGES) {
        if (LanguageCode(language) == code) {
            return language;
        }
    }
    return std::nullopt;
}

} // namespace Fernhollow::Localization
