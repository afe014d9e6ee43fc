#pragma once

#include "game/abilities/AbilityType.h"

#include <memory>

namespace Fernhollow::Abilities {

class AbilityData;

// Makes the concrete data class of each ability identifier, so the loader
// reads every ability's levels with that ability's own level class.
class AbilityDataFactory {
public:
    // A fresh record with no levels; none for a value no ability has.
    static std::shared_ptr<AbilityData> Create(AbilityType type);
};

} // namespace Fernhollow::Abilities
