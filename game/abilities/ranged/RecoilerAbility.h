#pragma once

#include "engine/core/Event.h"
#include "engine/routines/Routine.h"
#include "game/abilities/AbilityLevel.h"
#include "game/abilities/GenericAbilityData.h"
#include "game/abilities/projectiles/ProjectileBehavior.h"
#include "game/abilities/ranged/RangedAbilityBehavior.h"
#include "game/save/NameHash.h"

#include <cstdint>

namespace Fernhollow::Abilities {

// One authored level of the recoiler; values are absolute for that level.
class RecoilerAbilityLevel : public AbilityLevel {
public:
    float projectileLifetime = 3.0f;
    float abilityCooldown = 3.0f;
    float projectileTravelDistance = 4.0f;
    // Degrees per second.
    float angularSpeed = 180.0f;
    float damage = 1.0f;
    float projectileSize = 1.0f;

    template <class Visitor>
    void VisitFields(Visitor&& visit)
    {
        visit("projectileLifetime", projectileLifetime);
        visit("abilityCooldown", abilityCooldown);
        visit("projectileTravelDistance", projectileTravelDistance);
        visit("angularSpeed", angularSpeed);
        visit("damage", damage);
        visit("projectileSize", projectileSize);
    }
};

class RecoilerAbilityData : public GenericAbilityData<RecoilerAbilityLevel> {
public:
    RecoilerAbilityData() : GenericAbilityData(AbilityType::Recoiler, false) {}
};

// Circles its start point while drifting outwards: at full radial speed
// while heading up or down, at half speed while heading sideways.
class RecoilerProjectileBehavior : public ProjectileBehavior {
public:
    // The spinning blade sprite, degrees per second.
    Engine::Core::Transform* spinningPart = nullptr;
    float spinSpeed = 1080.0f;

    float ProjectileTravelDistance = 4.0f;
    float ProjectileLifetime = 3.0f;
    float Size = 1.0f;
    float AngularSpeed = 180.0f;

    void Spawn(float startingAngle);
    void Disable();

    Engine::Core::Event<RecoilerProjectileBehavior*> onRecoilerFinished;

private:
    Engine::Routines::Routine Move(float startingAngle);

    Engine::Routines::RoutineHandle movement;
};

// Volleys of two blades leaving in opposite directions (up and down).
class RecoilerAbilityBehavior
    : public RangedAbilityBehavior<RecoilerAbilityData, RecoilerAbilityLevel, RecoilerProjectileBehavior> {
public:
    // Its projectile template.
    void BuildParts() override;
    static constexpr const char* POOL_NAME = "Recoiler Ability Projectile";
    static constexpr int POOL_SIZE = 5;
    static constexpr std::int32_t RECOILER_LAUNCH_HASH = Save::NameHash("Recoiler Launch");

protected:
    std::string PoolName() const override { return POOL_NAME; }
    int PoolSize() const override { return POOL_SIZE; }
    Engine::Routines::Routine Fire() override;
    void PutAway(RecoilerProjectileBehavior& projectile) override { projectile.Disable(); }

private:
    void SpawnProjectile(float startingAngle);
};

} // namespace Fernhollow::Abilities
