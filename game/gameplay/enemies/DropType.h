#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Fernhollow::Drops {

// The pickup kinds an enemy can leave. Values are stored in content.
// Lives with the enemies until the drop manager takes it over.
enum class DropType : std::int32_t {
    SmallGem = 0,
    MediumGem = 1,
    BigGem = 2,
    LargeGem = 3,
    Magnet = 10,
    Bomb = 20,
    Food = 30,
    Coin = 40,
    Chest = 100,
};

inline std::optional<DropType> ParseDropType(std::string_view name)
{
    struct Entry {
        std::string_view name;
        DropType type;
    };
    static constexpr Entry NAMES[] = {
        {"SmallGem", DropType::SmallGem}, {"MediumGem", DropType::MediumGem}, {"BigGem", DropType::BigGem},
        {"LargeGem", DropType::LargeGem}, {"Magnet", DropType::Magnet},       {"Bomb", DropType::Bomb},
        {"Food", DropType::Food},         {"Coin", DropType::Coin},           {"Chest", DropType::Chest},
    };
    for (const Entry& e : NAMES) {
        if (e.name == name) {
            return e.type;
        }
    }
    return std::nullopt;
}

} // namespace Fernhollow::Drops
