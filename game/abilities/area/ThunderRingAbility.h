#pragma once

#include "game/abilities/GenericAbilityData.h"
#include "game/abilities/area/StrikeAbilityBehavior.h"
#include "game/abilities/projectiles/SimplePlayerProjectileBehavior.h"
#include "game/save/NameHash.h"

#include <cstdint>
#include <vector>

namespace Fernhollow::Abilities {

// One authored level of the ThunderRing ability; values are absolute for that level.
class ThunderRingAbilityLevel : public AbilityLevel {
public:
    float damage = 1.0f;
    float ballDamage = 1.0f;
    std::int32_t lightningsCount = 1;
    std::int32_t ballLightningCount = 1;
    float abilityCooldown = 2.0f;
    float durationBetweenHits = 0.1f;

    // Every authored field, by name, for the level reader.
    template <class Visitor>
    void VisitFields(Visitor&& visit)
    {
        visit("damage", damage);
        visit("ballDamage", ballDamage);
        visit("lightningsCount", lightningsCount);
        visit("ballLightningCount", ballLightningCount);
        visit("abilityCooldown", abilityCooldown);
        visit("durationBetweenHits", durationBetweenHits);
    }
};

// The ThunderRing ability's data asset; the class fixes its type.
class ThunderRingAbilityData : public GenericAbilityData<ThunderRingAbilityLevel> {
public:
    ThunderRingAbilityData() : GenericAbilityData(AbilityType::ThunderRing, false) {}
};

// The thunder ring: strikes on random visible enemies, each releasing a ring
// of ball lightning (a miss still releases its ring).
class ThunderRingAbilityBehavior : public StrikeAbilityBehavior<ThunderRingAbilityData, ThunderRingAbilityLevel> {
public:
    static constexpr const char* PARTICLE_POOL_NAME = "Ball Lightning ability particle";
    static constexpr const char* BALL_POOL_NAME = "Ball Lightning Secondary Projectile";
    static constexpr std::int32_t THUNDER_RING_STRIKE_HASH = Save::NameHash("Thunder Ring Strike");

    // The balls in flight.
    std::vector<SimplePlayerProjectileBehavior*> Balls() const;

protected:
    const char* ParticlePoolName() const override { return PARTICLE_POOL_NAME; }
    std::int32_t StrikeSoundHash() const override { return THUNDER_RING_STRIKE_HASH; }
    void OnStruck(Engine::Core::Vector2 at, Enemy::EnemyBehavior* target) override;
    void PutAwayShots() override;

private:
    std::vector<Engine::Core::Ref<SimplePlayerProjectileBehavior>> balls;
};

} // namespace Fernhollow::Abilities
