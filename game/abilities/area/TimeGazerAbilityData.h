#pragma once

#include "game/abilities/GenericAbilityData.h"
#include "game/abilities/area/TimeGazerAbilityLevel.h"

namespace Fernhollow::Abilities {

// The TimeGazer ability's data asset; the class fixes its type.
class TimeGazerAbilityData : public GenericAbilityData<TimeGazerAbilityLevel> {
public:
    TimeGazerAbilityData() : GenericAbilityData(AbilityType::TimeGazer, false) {}
};

} // namespace Fernhollow::Abilities
