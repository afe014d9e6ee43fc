#pragma once

namespace Fernhollow::Abilities {

class AbilityData;

// One candidate of the level-up draw with its weight.
struct WeightedAbility {
    AbilityData* abilityData = nullptr;
    float weight = 0.0f;
};

} // namespace Fernhollow::Abilities
