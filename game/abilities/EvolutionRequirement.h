#pragma once

#include "game/abilities/AbilityType.h"

#include <cstdint>

namespace Fernhollow::Abilities {

// On an evolution: an ability that must be held, at a saved level index of at
// least requiredAbilityLevel, before the evolution is offered; with
// shouldRemoveAfterEvolution it is taken away once the evolution is acquired.
// On an active ability that is not an evolution: a passive that the card
// weighting favours while that active is held.
struct EvolutionRequirement {
    AbilityType abilityType = AbilityType::ShootingStar;
    std::int32_t requiredAbilityLevel = 0;
    bool shouldRemoveAfterEvolution = false;
};

} // namespace Fernhollow::Abilities
