#pragma once

#include "game/abilities/GenericAbilityData.h"
#include "game/abilities/passive/StatAbilityBehavior.h"

namespace Fernhollow::Abilities {

// One authored level of the XP ability; values are absolute for that level.
class XPAbilityLevel : public AbilityLevel {
public:
    float xpMultiplier = 1.0f; // factor on gained experience

    // Every authored field, by name, for the level reader.
    template <class Visitor>
    void VisitFields(Visitor&& visit)
    {
        visit("xpMultiplier", xpMultiplier);
    }
};

// The XP ability's data asset; the class fixes its type.
class XPAbilityData : public GenericAbilityData<XPAbilityLevel> {
public:
    XPAbilityData() : GenericAbilityData(AbilityType::XP, false) {}
};

// Sets the player's experience multiplier from the level's xpMultiplier.
class XPAbilityBehavior : public StatAbilityBehavior<XPAbilityData, XPAbilityLevel> {
protected:
    float Value(const XPAbilityLevel& level) const override;
    void Apply(Gameplay::PlayerBehavior& player, float value) const override;
};

} // namespace Fernhollow::Abilities
