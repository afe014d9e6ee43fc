#pragma once

#include "engine/routines/Routine.h"
#include "game/abilities/AbilityBehavior.h"
#include "game/abilities/passive/RestoreHPAbilityData.h"

namespace Fernhollow::Abilities {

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
