#pragma once

#include "engine/core/Event.h"
#include "game/localization/Language.h"
#include "game/localization/StringTables.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Fernhollow::Localization {

// The texts shown to players in the chosen language: the lookup service of
// the game controller. The choice is kept in the "Language" save record;
// Changed fires after every switch so what is on screen can be re-read.
class Strings {
public:
    explicit Strings(std::shared_ptr<const StringTables> tables);

    Language Current() const { return language; }
    // Shows the language from now on and keeps the choice in the save store.
    void SetLanguage(Language next);
    // The choice stored in the save store, or the default when none is (or
    // the start-up language, when one is set).
    void ApplySaved();
    // Shows the language without storing it.
    void Show(Language next);
    // A language shown at start whatever the save store holds (a command-line switch).
    void SetStartUpLanguage(std::optional<Language> value) { startUpLanguage = value; }

    // The text under the key; a missing key is logged and shows as the key.
    std::string Text(std::string_view key) const;
    // The text with its placeholders filled: {0} by values[0], and so on.
    std::string Format(std::string_view key, const std::vector<std::string>& values) const;
    // A content name by content id; in the default language (and for a name
    // the table lacks) the one authored with the content.
    std::string Name(std::string_view key, const std::string& authored) const;
    const StringTables& Tables() const { return *tables; }

    Engine::Core::Event<>& Changed() { return changed; }

private:
    std::shared_ptr<const StringTables> tables;
    Language language = DEFAULT_LANGUAGE;
    std::optional<Language> startUpLanguage;
    Engine::Core::Event<> changed;
};

// Lookups through the game controller's strings service; with none
// registered, the key (or the authored name) is shown and an error logged.
std::string Text(std::string_view key);
std::string Format(std::string_view key, const std::vector<std::string>& values);
std::string Name(std::string_view key, const std::string& authored);

} // namespace Fernhollow::Localization

namespace Fernhollow::Localization {

// A subscription to the strings service's Changed, ended when it goes (a
// behaviour holds one to re-read its texts after a language switch).
class LanguageListener {
public:
    LanguageListener() = default;
    LanguageListener(const LanguageListener&) = delete;
    LanguageListener& operator=(const LanguageListener&) = delete;
    ~LanguageListener() { Stop(); }

    // Replaces an earlier subscription; nothing happens without a service.
    void Listen(std::function<void()> onChanged);
    void Stop();

private:
    Strings* strings = nullptr;
    Engine::Core::EventToken token = 0;
};

} // namespace Fernhollow::Localization
