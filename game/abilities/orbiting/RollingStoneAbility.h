#pragma once

#include "game/abilities/AbilityLevel.h"
#include "game/abilities/GenericAbilityData.h"
#include "game/abilities/orbiting/BoulderAbilityBehavior.h"
#include "game/save/NameHash.h"

#include <cstdint>

namespace Fernhollow::Abilities {

// One authored level of the rolling stone; values are absolute for that level.
class RollingStoneAbilityLevel : public AbilityLevel {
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

// The rolling stone's data asset; the class fixes its type.
class RollingStoneAbilityData : public GenericAbilityData<RollingStoneAbilityLevel> {
public:
    RollingStoneAbilityData() : GenericAbilityData(AbilityType::RollingStone, false) {}
};

// A stone boulder set rolling from the character, up and to the right.
class RollingStoneAbilityBehavior : public BoulderAbilityBehavior<RollingStoneAbilityData, RollingStoneAbilityLevel> {
public:
    static constexpr std::int32_t ROLLING_STONE_LAUNCH_HASH = Save::NameHash("Rolling Stone Launch");

protected:
    bool StartsAtThePlayer() const override;
    const char* BoulderSprite() const override { return "abilities/orbiting/rolling_stone"; }
    float ColliderRadius() const override { return 0.46f; }
    std::int32_t LaunchSoundHash() const override { return ROLLING_STONE_LAUNCH_HASH; }
};

} // namespace Fernhollow::Abilities
