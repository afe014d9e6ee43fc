#pragma once

#include "game/abilities/GenericAbilityData.h"
#include "game/abilities/area/StrikeAbilityBehavior.h"
#include "game/save/NameHash.h"

#include <cstdint>

namespace Fernhollow::Abilities {

// One authored level of the LightningAmulet ability; values are absolute for that level.
class LightningAmuletAbilityLevel : public AbilityLevel {
public:
    float damage = 1.0f;
    float additionalDamage = 0.0f;
    float additionalDamageRadius = 0.0f;
    std::int32_t lightningsCount = 1;
    float abilityCooldown = 2.0f;
    float durationBetweenHits = 0.1f;

    // Every authored field, by name, for the level reader.
    template <class Visitor>
    void VisitFields(Visitor&& visit)
    {
        visit("damage", damage);
        visit("additionalDamage", additionalDamage);
        visit("additionalDamageRadius", additionalDamageRadius);
        visit("lightningsCount", lightningsCount);
        visit("abilityCooldown", abilityCooldown);
        visit("durationBetweenHits", durationBetweenHits);
    }
};

// The LightningAmulet ability's data asset; the class fixes its type.
class LightningAmuletAbilityData : public GenericAbilityData<LightningAmuletAbilityLevel> {
public:
    LightningAmuletAbilityData() : GenericAbilityData(AbilityType::LightningAmulet, false) {}
};

// The lightning amulet: strikes on random visible enemies, each splashing the
// enemies around the one struck.
class LightningAmuletAbilityBehavior
    : public StrikeAbilityBehavior<LightningAmuletAbilityData, LightningAmuletAbilityLevel> {
public:
    static constexpr const char* PARTICLE_POOL_NAME = "Lightning ability particle";
    static constexpr std::int32_t LIGHTNING_AMULET_HASH = Save::NameHash("Lightning Amulet");

protected:
    const char* ParticlePoolName() const override { return PARTICLE_POOL_NAME; }
    std::int32_t StrikeSoundHash() const override { return LIGHTNING_AMULET_HASH; }
    void OnStruck(Engine::Core::Vector2 at, Enemy::EnemyBehavior* target) override;
};

} // namespace Fernhollow::Abilities
