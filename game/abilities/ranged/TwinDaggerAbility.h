#pragma once

#include "game/abilities/AbilityLevel.h"
#include "game/abilities/GenericAbilityData.h"
#include "game/abilities/projectiles/SimplePlayerProjectileBehavior.h"
#include "game/abilities/ranged/RangedAbilityBehavior.h"
#include "game/save/NameHash.h"

#include <cstdint>

namespace Fernhollow::Abilities {

// One authored level of the twin dagger; values are absolute for that level.
class TwinDaggerAbilityLevel : public AbilityLevel {
public:
    std::int32_t projectileCount = 2;
    float abilityCooldown = 1.5f;
    float damage = 1.0f;

    template <class Visitor>
    void VisitFields(Visitor&& visit)
    {
        visit("projectileCount", projectileCount);
        visit("abilityCooldown", abilityCooldown);
        visit("damage", damage);
    }
};

class TwinDaggerAbilityData : public GenericAbilityData<TwinDaggerAbilityLevel> {
public:
    TwinDaggerAbilityData() : GenericAbilityData(AbilityType::TwinDagger, false) {}
};

// Volleys of daggers in evenly spaced directions, the first straight up and
// the rest counter-clockwise; speed and lifetime are the projectile's own.
class TwinDaggerAbilityBehavior
    : public RangedAbilityBehavior<TwinDaggerAbilityData, TwinDaggerAbilityLevel, SimplePlayerProjectileBehavior> {
public:
    // Its projectile template.
    void BuildParts() override;
    static constexpr const char* POOL_NAME = "Twin Dagger Ability Projectile";
    static constexpr int POOL_SIZE = 5;
    static constexpr std::int32_t TWIN_DAGGERS_HASH = Save::NameHash("Twin Daggers Launch");

    // Direction i of n: the up axis turned by 360° / n × i.
    static Engine::Core::Vector2 VolleyDirection(int i, int n);

protected:
    std::string PoolName() const override { return POOL_NAME; }
    int PoolSize() const override { return POOL_SIZE; }
    Engine::Routines::Routine Fire() override;
    void PutAway(SimplePlayerProjectileBehavior& projectile) override { projectile.Clear(); }
};

} // namespace Fernhollow::Abilities
