#pragma once

#include "engine/serialization/Utf16.h"

#include <cstdint>
#include <string_view>

namespace Fernhollow::Save {

namespace Detail {
// Alternates the code units between two djb2-style accumulators and stops at a zero unit.
struct NameHashState {
    std::uint32_t h1 = 5381;
    std::uint32_t h2 = 5381;
    bool second = false;

    constexpr bool Feed(char16_t unit)
    {
        if (unit == 0)
            return false;
        std::uint32_t& h = second ? h2 : h1;
        h = (h * 33u) ^ unit;
        second = !second;
        return true;
    }

    constexpr std::int32_t Result() const { return static_cast<std::int32_t>(h1 + h2 * 1566083941u); }
};
} // namespace Detail

// The 32-bit name hash that keys save records, sound names and pool names. Stored save files
// depend on it, so it must never change. It runs over the name's UTF-16 code units.
constexpr std::int32_t NameHash(std::u16string_view name)
{
    Detail::NameHashState state;
    for (const char16_t unit : name)
        if (!state.Feed(unit))
            break;
    return state.Result();
}

// The same hash over the UTF-16 form of a UTF-8 name.
constexpr std::int32_t NameHash(std::string_view utf8Name)
{
    Detail::NameHashState state;
    Engine::Serialization::Utf16::ForEachUnit(utf8Name, [&state](char16_t unit) { return state.Feed(unit); });
    return state.Result();
}

} // namespace Fernhollow::Save
