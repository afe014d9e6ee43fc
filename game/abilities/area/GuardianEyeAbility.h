#pragma once

#include "game/abilities/GenericAbilityData.h"
#include "game/abilities/area/DamagingCircleAbilityBehavior.h"
#include "game/save/NameHash.h"

#include <cstdint>

namespace Fernhollow::Abilities {

// One authored level of the GuardianEye ability; values are absolute for that level.
class GuardianEyeAbilityLevel : public AbilityLevel {
public:
    float fieldRadius = 0.5f;
    float damage = 1.0f;
    float damageCooldown = 0.5f; // seconds

    // Every authored field, by name, for the level reader.
    template <class Visitor>
    void VisitFields(Visitor&& visit)
    {
        visit("fieldRadius", fieldRadius);
        visit("damage", damage);
        visit("damageCooldown", damageCooldown);
    }
};

// The GuardianEye ability's data asset; the class fixes its type.
class GuardianEyeAbilityData : public GenericAbilityData<GuardianEyeAbilityLevel> {
public:
    GuardianEyeAbilityData() : GenericAbilityData(AbilityType::GuardianEye, false) {}
};

// The guardian eye: a burning circle that follows the character.
class GuardianEyeAbilityBehavior
    : public DamagingCircleAbilityBehavior<GuardianEyeAbilityData, GuardianEyeAbilityLevel> {
public:
    static constexpr std::int32_t GUARDIAN_EYE_HASH = Save::NameHash("Guardian Eye");

    // The trigger and the circle's graphic.
    void BuildParts() override;

protected:
    std::int32_t SoundHash() const override { return GUARDIAN_EYE_HASH; }
    bool SoundsInLatePass() const override { return false; }
};

} // namespace Fernhollow::Abilities
