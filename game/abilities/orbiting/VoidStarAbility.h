#pragma once

#include "game/abilities/AbilityLevel.h"
#include "game/abilities/GenericAbilityData.h"
#include "game/abilities/orbiting/OrbitingStarsAbilityBehavior.h"
#include "game/save/NameHash.h"

#include <cstdint>

namespace Fernhollow::Abilities {

// One authored level of the void star; values are absolute for that level.
class VoidStarAbilityLevel : public AbilityLevel {
public:
    float damage = 1.0f;
    std::int32_t projectilesCount = 2;
    float radius = 2.5f;
    float angularSpeed = -200.0f; // degrees per second

    // Every authored field, by name, for the level reader.
    template <class Visitor>
    void VisitFields(Visitor&& visit)
    {
        visit("damage", damage);
        visit("projectilesCount", projectilesCount);
        visit("radius", radius);
        visit("angularSpeed", angularSpeed);
    }
};

// The void star's data asset; the class fixes its type.
class VoidStarAbilityData : public GenericAbilityData<VoidStarAbilityLevel> {
public:
    VoidStarAbilityData() : GenericAbilityData(AbilityType::VoidStar, false) {}
};

// Stars that never leave the character's side.
class VoidStarAbilityBehavior : public OrbitingStarsAbilityBehavior<VoidStarAbilityData, VoidStarAbilityLevel> {
public:
    static constexpr const char* POOL_NAME = "Void Star Ability Projectile";
    static constexpr int POOL_SIZE = 6;
    static constexpr std::int32_t VOID_STARS_LAUNCH_HASH = Save::NameHash("Void Stars Launch");

    void BuildParts() override;
    void Init(AbilityData& abilityData, int level) override;
    void SetAbilityLevel(int level) override;
    void Clear() override;

protected:
    std::string PoolName() const override { return POOL_NAME; }
    int PoolSize() const override { return POOL_SIZE; }
};

} // namespace Fernhollow::Abilities
