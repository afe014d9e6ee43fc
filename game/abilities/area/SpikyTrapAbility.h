#pragma once

#include "game/abilities/GenericAbilityData.h"
#include "game/abilities/area/MineAbilityBehavior.h"
#include "game/abilities/area/SpikyTrapBehavior.h"
#include "game/save/NameHash.h"

#include <cstdint>

namespace Fernhollow::Abilities {

// One authored level of the SpikyTrap ability; values are absolute for that level.
class SpikyTrapAbilityLevel : public AbilityLevel {
public:
    std::int32_t minesCount = 1;
    std::int32_t spikesCount = 6;
    float abilityCooldown = 7.0f;
    float mineSpawnRadius = 2.0f;
    float mineLifetime = 10.0f;
    float damage = 10.0f;
    float spikeDamage = 10.0f;
    float mineSize = 1.0f;
    float mineTriggerRadius = 1.0f;
    float mineDamageRadius = 1.0f;

    // Every authored field, by name, for the level reader.
    template <class Visitor>
    void VisitFields(Visitor&& visit)
    {
        visit("minesCount", minesCount);
        visit("spikesCount", spikesCount);
        visit("abilityCooldown", abilityCooldown);
        visit("mineSpawnRadius", mineSpawnRadius);
        visit("mineLifetime", mineLifetime);
        visit("damage", damage);
        visit("spikeDamage", spikeDamage);
        visit("mineSize", mineSize);
        visit("mineTriggerRadius", mineTriggerRadius);
        visit("mineDamageRadius", mineDamageRadius);
    }
};

// The SpikyTrap ability's data asset; the class fixes its type.
class SpikyTrapAbilityData : public GenericAbilityData<SpikyTrapAbilityLevel> {
public:
    SpikyTrapAbilityData() : GenericAbilityData(AbilityType::SpikyTrap, false) {}
};

// The spiky trap: the magic rune's mines, which also shoot a ring of spikes
// when they explode.
class SpikyTrapAbilityBehavior
    : public MineAbilityBehavior<SpikyTrapAbilityData, SpikyTrapAbilityLevel, SpikyTrapBehavior> {
public:
    static constexpr const char* MINE_POOL_NAME = "Spiky Trap Mine";
    static constexpr const char* SPIKE_POOL_NAME = "Spiky Trap Mine Spike";
    static constexpr std::int32_t SPIKY_TRAP_SET_UP_HASH = Save::NameHash("Spiky Trap Set Up");

protected:
    const char* MinePoolName() const override { return MINE_POOL_NAME; }
    std::int32_t SetupSoundHash() const override { return SPIKY_TRAP_SET_UP_HASH; }
    void SetMineData(SpikyTrapBehavior& mine) override;
};

} // namespace Fernhollow::Abilities
