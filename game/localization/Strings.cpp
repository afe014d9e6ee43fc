/*
 * Holds the language currently shown and answers text lookups from its table. SetLanguage and
 * ApplySaved both end in Show, which notifies listeners on a real change. The free functions
 * forward to the Strings service of GameController and fall back to the key or the authored name
 * when there is none. LanguageListener ties one callback to that service's change event.
 */
#include "game/localization/Strings.h"

#include "engine/core/Log.h"
#include "game/run/GameController.h"
#include "game/save/ISaveManager.h"
#include "game/save/LanguageSave.h"

namespace Fernhollow::Localization {

using Engine::Core::Log;

namespace {

// Null when no save service is running; callers then go on without a stored language.
Save::LanguageSave* Record()
{
    Save::ISaveManager* saves = GameController::SaveManager();
    return saves != nullptr ? saves->GetSave<Save::LanguageSave>(Save::LanguageSave::SAVE_NAME) : nullptr;
}

void ReportMissingService()
{
    static bool reported = false;
    if (!reported) {
        reported = true;
        Log::Error("No strings service is registered; texts show their keys");
    }
}

} // namespace

Strings::Strings(std::shared_ptr<const StringTables> loaded) : tables(std::move(loaded)) {}

void Strings::SetLanguage(Language next)
{
    // Stored before Show, so listeners already find the new code in the record.
    if (Save::LanguageSave* record = Record()) {
        record->SetCode(std::string(LanguageCode(next)));
    }
    Show(next);
}

void Strings::ApplySaved()
{
    // A start-up language takes precedence over the saved one and is not written to the record.
    if (startUpLanguage) {
        Show(*startUpLanguage);
        return;
    }
    const Save::LanguageSave* record = Record();
    // An unrecognised code gives no language, just like a missing record, and the default is used.
    const std::optional<Language> stored = record ? LanguageFromCode(record->Code()) : std::nullopt;
    Show(stored.value_or(DEFAULT_LANGUAGE));
}

void Strings::Show(Language next)
{
    if (next == language) {
        return;
    }
    // Set before the event, so listeners that fetch their texts again get the new language.
    language = next;
    changed.Invoke();
}

std::string Strings::Text(std::string_view key) const
{
    if (const std::string* text = tables->Table(language).FindText(key)) {
        return *text;
    }
    Log::Error("No text under the key \"" + std::string(key) + "\"");
    return std::string(key);
}

std::string Strings::Format(std::string_view key, const std::vector<std::string>& values) const
{
    return StringTable::Fill(Text(key), values);
}

std::string Strings::Name(std::string_view key, const std::string& authored) const
{
    const std::string* name = tables->Table(language).FindName(key);
    // Unlike in Text, a missing entry is not logged, since falling back to the authored name is
    // normal for the default language.
    return name != nullptr ? *name : authored;
}

std::string Text(std::string_view key)
{
    if (const Strings* strings = GameController::Strings()) {
        return strings->Text(key);
    }
    ReportMissingService();
    return std::string(key);
}

std::string Format(std::string_view key, const std::vector<std::string>& values)
{
    if (const Strings* strings = GameController::Strings()) {
        return strings->Format(key, values);
    }
    ReportMissingService();
    return std::string(key);
}

std::string Name(std::string_view key, const std::string& authored)
{
    if (const Strings* strings = GameController::Strings()) {
        return strings->Name(key, authored);
    }
    return authored;
}

} // namespace Fernhollow::Localization

namespace Fernhollow::Localization {

void LanguageListener::Listen(std::function<void()> onChanged)
{
    // Drops an earlier subscription first; otherwise its token would be overwritten and it could
    // no longer be removed.
    Stop();
    strings = GameController::Strings();
    if (strings != nullptr) {
        token = strings->Changed().Subscribe(std::move(onChanged));
    }
}

// Can be called repeatedly, as the cleared pointer turns later calls into no-ops. The service
// subscribed to must still be alive at the first one.
void LanguageListener::Stop()
{
    if (strings != nullptr) {
        strings->Changed().Unsubscribe(token);
    }
    strings = nullptr;
    token = 0;
}

} // namespace Fernhollow::Localization
