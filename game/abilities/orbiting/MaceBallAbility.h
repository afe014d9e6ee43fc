#pragma once

#include "game/abilities/AbilityLevel.h"
#include "game/abilities/GenericAbilityData.h"
#include "game/abilities/orbiting/BoulderAbilityBehavior.h"
#include "game/save/NameHash.h"

#include <cstdint>

namespace Fernhollow::Abilities {

// One authored level of the mace ball; values are absolute for that level.
class MaceBallAbilityLevel : public AbilityLevel {
public:
    float speed = 3.0f; // units per second
    float angularSpeed = 180.0f; // degrees per second
    float damage = 1.0f;
    float size = 1.0f;

    // Every authored field, by name, for the level reader.
    template <class Visitor>
    void VisitFields(Visitor&& visit)
    {
        visit("speed", speed);
        visit("angularSpeed", angularSpeed);
        visit("damage", damage);
        visit("size", size);
    }
};

// The mace ball's data asset; the class fixes its type.
class MaceBallAbilityData : public GenericAbilityData<MaceBallAbilityLevel> {
public:
    MaceBallAbilityData() : GenericAbilityData(AbilityType::MaceBall, false) {}
};

// A heavier spiked boulder; it starts where its template puts it.
class MaceBallAbilityBehavior : public BoulderAbilityBehavior<MaceBallAbilityData, MaceBallAbilityLevel> {
public:
    static constexpr std::int32_t MACE_BALL_LAUNCH_HASH = Save::NameHash("Mace Ball Launch");

protected:
    bool StartsAtThePlayer() const override;
    const char* BoulderSprite() const override { return "abilities/orbiting/mace_ball"; }
    float ColliderRadius() const override { return 0.48f; }
    std::int32_t LaunchSoundHash() const override { return MACE_BALL_LAUNCH_HASH; }
};

} // namespace Fernhollow::Abilities
