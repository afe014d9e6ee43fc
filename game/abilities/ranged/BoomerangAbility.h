#pragma once

#include "engine/core/Event.h"
#include "engine/core/Vector2.h"
#include "game/abilities/AbilityLevel.h"
#include "game/abilities/GenericAbilityData.h"
#include "game/abilities/projectiles/ProjectileBehavior.h"
#include "game/abilities/ranged/RangedAbilityBehavior.h"
#include "game/easing/IEasingCoroutine.h"
#include "game/save/NameHash.h"

#include <cstdint>
#include <memory>

namespace Fernhollow::Abilities {

// One authored level of the boomerang; values are absolute for that level.
class BoomerangAbilityLevel : public AbilityLevel {
public:
    std::int32_t projectileCount = 1;
    float projectileLifetime = 1.5f;
    float timeBetweenProjectiles = 0.2f;
    float abilityCooldown = 2.0f;
    float projectileTravelDistance = 4.0f;
    float damage = 1.0f;
    float projectileSize = 1.0f;

    template <class Visitor>
    void VisitFields(Visitor&& visit)
    {
        visit("projectileCount", projectileCount);
        visit("projectileLifetime", projectileLifetime);
        visit("timeBetweenProjectiles", timeBetweenProjectiles);
        visit("abilityCooldown", abilityCooldown);
        visit("projectileTravelDistance", projectileTravelDistance);
        visit("damage", damage);
        visit("projectileSize", projectileSize);
    }
};

class BoomerangAbilityData : public GenericAbilityData<BoomerangAbilityLevel> {
public:
    BoomerangAbilityData() : GenericAbilityData(AbilityType::Boomerang, false) {}
};

// Flies out along a direction and back to where it was thrown, hurting what
// it passes through, spinning all the way.
class BoomerangProjectileBehavior : public ProjectileBehavior {
public:
    static constexpr std::int32_t BOOMERANG_THROW_HASH = Save::NameHash("Boomerang Throw");

    // Authored: the flight's progress over its time, 0 -> 1 -> 0 carries it out
    // and back.
    Easing::EasingCurve trajectory;
    // The spinning sprite, degrees per second.
    Engine::Core::Transform* spinningPart = nullptr;
    float spinSpeed = 900.0f;

    float ProjectileTravelDistance = 4.0f;
    float ProjectileLifetime = 1.5f;
    float Size = 1.0f;

    void Spawn(Engine::Core::Vector2 direction);
    void Disable();

    Engine::Core::Event<BoomerangProjectileBehavior*> onBoomerangFinished;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    std::shared_ptr<Easing::IEasingCoroutine> movement;
};

// Bursts of boomerangs at the nearest enemy.
class BoomerangAbilityBehavior
    : public RangedAbilityBehavior<BoomerangAbilityData, BoomerangAbilityLevel, BoomerangProjectileBehavior> {
public:
    // Its projectile template.
    void BuildParts() override;
    static constexpr const char* POOL_NAME = "Boomerang Ability Projectile";
    static constexpr int POOL_SIZE = 5;

protected:
    std::string PoolName() const override { return POOL_NAME; }
    int PoolSize() const override { return POOL_SIZE; }
    Engine::Routines::Routine Fire() override;
    void PutAway(BoomerangProjectileBehavior& projectile) override { projectile.Disable(); }

private:
    void Throw();
};

} // namespace Fernhollow::Abilities
