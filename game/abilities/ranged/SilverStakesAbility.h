#pragma once

#include "game/abilities/AbilityLevel.h"
#include "game/abilities/GenericAbilityData.h"
#include "game/abilities/ranged/IceShardAbility.h"
#include "game/abilities/ranged/RangedAbilityBehavior.h"
#include "game/save/NameHash.h"

#include <cstdint>

namespace Fernhollow::Abilities {

// One authored level of the silver stakes; values are absolute for that level.
class SilverStakesAbilityLevel : public AbilityLevel {
public:
    float projectileSpeed = 4.0f;
    float damage = 1.0f;
    float projectileSize = 1.0f;
    std::int32_t projectilesCount = 1;

    template <class Visitor>
    void VisitFields(Visitor&& visit)
    {
        visit("projectileSpeed", projectileSpeed);
        visit("damage", damage);
        visit("projectileSize", projectileSize);
        visit("projectilesCount", projectilesCount);
    }
};

class SilverStakesAbilityData : public GenericAbilityData<SilverStakesAbilityLevel> {
public:
    SilverStakesAbilityData() : GenericAbilityData(AbilityType::SilverStakes, false) {}
};

// Stakes thrown once, when the ability is acquired, that bounce around the
// view for the rest of the run; later levels change nothing on the field.
class SilverStakesAbilityBehavior
    : public RangedAbilityBehavior<SilverStakesAbilityData, SilverStakesAbilityLevel, IceShardProjectileBehavior> {
public:
    // Its projectile template.
    void BuildParts() override;
    static constexpr const char* POOL_NAME = "Quick Silver Projectiule";
    static constexpr int POOL_SIZE = 6;
    static constexpr std::int32_t SILVER_STAKES_LAUNCH_HASH = Save::NameHash("Silver Stakes Launch");

    void Init(AbilityData& abilityData, int level) override;
    void SetAbilityLevel(int level) override;

protected:
    std::string PoolName() const override { return POOL_NAME; }
    int PoolSize() const override { return POOL_SIZE; }
    // There is no routine: the stakes are thrown once in Init.
    Engine::Routines::Routine Fire() override { co_return; }
    void PutAway(IceShardProjectileBehavior& projectile) override { projectile.GetGameObject()->SetActive(false); }
};

} // namespace Fernhollow::Abilities
