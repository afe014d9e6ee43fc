/*
 * Builds a shared, read-only currency table from JSON and answers lookups by id from it. Load
 * refuses an empty list and repeated ids, so a loaded table has at least one entry and each id
 * leads to exactly one. CheckIcons is a separate pass because it needs a sprite library, which
 * parsing does without.
 */
#include "game/meta/currencies/CurrenciesDatabase.h"

#include "engine/core/JsonReader.h"
#include "engine/core/LoadError.h"
#include "engine/render/SpriteLibrary.h"

#include <set>
#include <string>

namespace Fernhollow::Currencies {

using Engine::Core::JsonReader;
using Engine::Core::LoadError;

std::shared_ptr<const CurrenciesDatabase> CurrenciesDatabase::Load(const std::filesystem::path& file)
{
    const std::string origin = file.string();
    const JsonReader::Json root = JsonReader::ParseFile(file);
    const JsonReader fields(root, origin, "", {"currencies"});
    const JsonReader::Json& list = fields.Array("currencies", MAX_CURRENCIES);
    if (list.empty()) {
        fields.Fail("currencies", "must list at least one currency");
    }
    std::vector<CurrencyData> currencies;
    std::set<std::string> ids;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Places an error in the file: a fault in the second entry is reported under
        // currencies[1].
        const std::string path = "currencies[" + std::to_string(i) + "]";
        const JsonReader entry(list[i], origin, path, {"id", "name", "icon"});
        std::string id = entry.NonEmptyString("id");
        // The set takes a copy, so id is still intact for the message here and for the move below.
        if (!ids.insert(id).second) {
            entry.Fail("id", "\"" + id + "\" is listed twice");
        }
        currencies.emplace_back(std::move(id), entry.NonEmptyString("name"), entry.NonEmptyString("icon"));
    }
    return std::make_shared<const CurrenciesDatabase>(std::move(currencies));
}

const CurrencyData* CurrenciesDatabase::GetCurrency(std::string_view id) const
{
    // The result points into this table's own vector, so it must not be used after the database is
    // gone.
    for (const CurrencyData& currency : currencies) {
        if (currency.ID() == id) {
            return &currency;
        }
    }
    return nullptr;
}

void CurrenciesDatabase::CheckIcons(const Engine::Render::SpriteLibrary& sprites, const std::string& origin) const
{
    for (std::size_t i = 0; i < currencies.size(); ++i) {
        if (!sprites.Find(currencies[i].Icon())) {
            throw Engine::Core::LoadError(origin, "currencies[" + std::to_string(i) + "].icon",
                                          "no sprite named \"" + currencies[i].Icon() + "\"");
        }
    }
}

} // namespace Fernhollow::Currencies
