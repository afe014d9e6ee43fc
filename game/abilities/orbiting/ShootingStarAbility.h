#pragma once

#include "engine/routines/Routine.h"
#include "game/abilities/AbilityLevel.h"
#include "game/abilities/GenericAbilityData.h"
#include "game/abilities/orbiting/OrbitingStarsAbilityBehavior.h"
#include "game/save/NameHash.h"

#include <cstdint>

namespace Fernhollow::Abilities {

// One authored level of the shooting stars; values are absolute for that level.
class ShootingStarAbilityLevel : public AbilityLevel {
public:
    float damage = 1.0f;
    float abilityCooldown = 4.0f;
    float projectileLifetime = 3.0f;
    std::int32_t projectilesCount = 2;
    float radius = 2.5f;
    float angularSpeed = -200.0f; // degrees per second

    // Every authored field, by name, for the level reader.
    template <class Visitor>
    void VisitFields(Visitor&& visit)
    {
        visit("damage", damage);
        visit("abilityCooldown", abilityCooldown);
        visit("projectileLifetime", projectileLifetime);
        visit("projectilesCount", projectilesCount);
        visit("radius", radius);
        visit("angularSpeed", angularSpeed);
    }
};

// The shooting stars' data asset; the class fixes its type.
class ShootingStarAbilityData : public GenericAbilityData<ShootingStarAbilityLevel> {
public:
    ShootingStarAbilityData() : GenericAbilityData(AbilityType::ShootingStar, false) {}
};

// Stars that circle the character for their lifetime, withdraw, and come
// back once the cooldown has run out.
class ShootingStarsAbilityBehavior
    : public OrbitingStarsAbilityBehavior<ShootingStarAbilityData, ShootingStarAbilityLevel> {
public:
    static constexpr const char* POOL_NAME = "Shooting Star Ability Projectile";
    static constexpr int POOL_SIZE = 6;
    static constexpr std::int32_t SHOOTING_STARS_LAUNCH_HASH = Save::NameHash("Shooting Stars Launch");
    // The shortest time the stars stay away.
    static constexpr float MIN_TIME_AWAY = 0.5f;

    void BuildParts() override;
    void SetAbilityLevel(int level) override;
    void Clear() override;

protected:
    std::string PoolName() const override { return POOL_NAME; }
    int PoolSize() const override { return POOL_SIZE; }
    void OnDestroy() override;

private:
    Engine::Routines::Routine StarsRoutine();
    void StopStars();

    Engine::Routines::RoutineHandle routine;
};

} // namespace Fernhollow::Abilities
