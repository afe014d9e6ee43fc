#pragma once

#include "game/meta/currencies/CurrencyData.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace Engine::Render {
class SpriteLibrary;
}

namespace Fernhollow::Currencies {

// The authored list of currencies, read from
//   { "currencies": [ { "id": "gold", "name": "金币", "icon": "menu/gold" }, ... ] }
// Every field is required, ids are unique and not empty.
class CurrenciesDatabase {
public:
    static constexpr std::size_t MAX_CURRENCIES = 32;

    CurrenciesDatabase() = default;
    explicit CurrenciesDatabase(std::vector<CurrencyData> currencies) : currencies(std::move(currencies)) {}

    // Throws Engine::Core::LoadError naming the file and the field.
    static std::shared_ptr<const CurrenciesDatabase> Load(const std::filesystem::path& file);

    // The first entry with exactly this id, or none.
    const CurrencyData* GetCurrency(std::string_view id) const;
    const std::vector<CurrencyData>& Currencies() const { return currencies; }

    // Throws Engine::Core::LoadError when an icon is not in the library, so
    // a missing picture stops the game at start rather than showing a gap.
    void CheckIcons(const Engine::Render::SpriteLibrary& sprites, const std::string& origin) const;

private:
    std::vector<CurrencyData> currencies;
};

} // namespace Fernhollow::Currencies
