#pragma once

#include "game/abilities/AbilityType.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Fernhollow::Abilities {

// Names of the ability identifiers as content writes them ("WoodenWand"),
// from the ability catalog.
class AbilityTypes {
public:
    // Every identifier, in value order.
    static std::span<const AbilityType> All();
    static std::optional<AbilityType> Parse(std::string_view name);
    // The enumerator's name; the number in decimal for a value that has none.
    static std::string Name(AbilityType type);
};

} // namespace Fernhollow::Abilities
