#pragma once

// The enumeration itself is still declared with the enemies' drop tables;
// this header is where the drop code takes it from.
#include "game/gameplay/enemies/DropType.h"

#include <string_view>

namespace Fernhollow::Drops {

// The kind's name as content writes it ("SmallGem", ...); "" for a value outside the enumeration.
constexpr std::string_view DropTypeName(DropType type)
{
    switch (type) {
    case DropType::SmallGem:
        return "SmallGem";
    case DropType::MediumGem:
        return "MediumGem";
    case DropType::BigGem:
        return "BigGem";
    case DropType::LargeGem:
        return "LargeGem";
    case DropType::Magnet:
        return "Magnet";
    case DropType::Bomb:
        return "Bomb";
    case DropType::Food:
        return "Food";
    case DropType::Coin:
        return "Coin";
    case DropType::Chest:
        return "Chest";
    }
    return "";
}

} // namespace Fernhollow::Drops
