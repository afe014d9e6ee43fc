#pragma once

#include "game/abilities/GenericAbilityData.h"
#include "game/abilities/passive/StatAbilityBehavior.h"

namespace Fernhollow::Abilities {

// One authored level of the Magnet ability; values are absolute for that level.
class MagnetAbilityLevel : public AbilityLevel {
public:
    float radiusMultiplier = 1.0f; // factor on the magnet radius

    // Every authored field, by name, for the level reader.
    template <class Visitor>
    void VisitFields(Visitor&& visit)
    {
        visit("radiusMultiplier", radiusMultiplier);
    }
};

// The Magnet ability's data asset; the class fixes its type.
class MagnetAbilityData : public GenericAbilityData<MagnetAbilityLevel> {
public:
    MagnetAbilityData() : GenericAbilityData(AbilityType::Magnet, false) {}
};

// Sets the player's magnet radius from the level's radiusMultiplier.
class MagnetAbilityBehavior : public StatAbilityBehavior<MagnetAbilityData, MagnetAbilityLevel> {
protected:
    float Value(const MagnetAbilityLevel& level) const override;
    void Apply(Gameplay::PlayerBehavior& player, float value) const override;
};

} // namespace Fernhollow::Abilities
