#pragma once

#include "engine/routines/Routine.h"
#include "game/abilities/AbilityBehavior.h"
#include "game/abilities/GenericAbilityData.h"

#include <cstdint>

namespace Fernhollow::Abilities {

// One authored level of the RestoreHP ability; values are absolute for that level.
class RestoreHPAbilityLevel : public AbilityLevel {
public:
    std::int32_t restoredHPPercent = 1; // percent of the maximum HP per heal
    float cooldown = 10.0f; // seconds between heals

    std::int32_t RestoredHPPercent() const { return restoredHPPercent; }

    // Every authored field, by name, for the level reader.
    template <class Visitor>
    void VisitFields(Visitor&& visit)
    {
        visit("restoredHPPercent", restoredHPPercent);
        visit("cooldown", cooldown);
    }
};

// The RestoreHP ability's data asset; the class fixes its type.
class RestoreHPAbilityData : public GenericAbilityData<RestoreHPAbilityLevel> {
public:
    RestoreHPAbilityData() : GenericAbilityData(AbilityType::RestoreHP, false) {}
};

// Heals a percent of the maximum HP at once and then every cooldown (times
// the player's cooldown multiplier, read at every turn); an upgrade takes
// effect at the next turn.
class RestoreHPAbilityBehavior : public AbilityBehavior<RestoreHPAbilityData, RestoreHPAbilityLevel> {
public:
    void Init(AbilityData& data, int levelId) override;
    void Clear() override;

private:
    Engine::Routines::Routine HealRoutine();

    Engine::Routines::RoutineHandle healing;
};

} // namespace Fernhollow::Abilities
