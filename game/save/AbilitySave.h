#pragma once

#include "game/abilities/AbilityType.h"

#include <cstdint>

namespace Fernhollow::Abilities {

// One stored entry of the abilities record: a type and its level held in the run.
class AbilitySave {
public:
    AbilitySave() = default;
    AbilitySave(Abilities::AbilityType type, std::int32_t level) : abilityType(type), level(level) {}

    Abilities::AbilityType AbilityType() const { return abilityType; }
    std::int32_t Level() const { return level; }

private:
    Abilities::AbilityType abilityType = Abilities::AbilityType::ShootingStar;
    std::int32_t level = 0;
};

} // namespace Fernhollow::Abilities
