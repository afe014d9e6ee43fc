#pragma once

#include "game/abilities/GenericAbilityData.h"
#include "game/abilities/passive/StatAbilityBehavior.h"

namespace Fernhollow::Abilities {

// One authored level of the MoveSpeed ability; values are absolute for that level.
class MoveSpeedAbilityLevel : public AbilityLevel {
public:
    float speedMultiplier = 1.0f; // factor on the move speed

    // Every authored field, by name, for the level reader.
    template <class Visitor>
    void VisitFields(Visitor&& visit)
    {
        visit("speedMultiplier", speedMultiplier);
    }
};

// The MoveSpeed ability's data asset; the class fixes its type.
class MoveSpeedAbilityData : public GenericAbilityData<MoveSpeedAbilityLevel> {
public:
    MoveSpeedAbilityData() : GenericAbilityData(AbilityType::MoveSpeed, false) {}
};

// Sets the player's move speed from the level's speedMultiplier.
class SportShoesAbilityBehavior : public StatAbilityBehavior<MoveSpeedAbilityData, MoveSpeedAbilityLevel> {
protected:
    float Value(const MoveSpeedAbilityLevel& level) const override;
    void Apply(Gameplay::PlayerBehavior& player, float value) const override;
};

} // namespace Fernhollow::Abilities
