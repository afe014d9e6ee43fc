#pragma once

#include "engine/core/Event.h"
#include "engine/core/Vector2.h"
#include "game/abilities/AbilityLevel.h"
#include "game/abilities/GenericAbilityData.h"
#include "game/abilities/projectiles/ProjectileBehavior.h"
#include "game/abilities/ranged/RangedAbilityBehavior.h"
#include "game/save/NameHash.h"

#include <cstdint>
#include <memory>

namespace Engine::Physics2D {
class Rigidbody2D;
}
namespace Fernhollow::Easing {
class IEasingCoroutine;
}

namespace Fernhollow::Abilities {

// One authored level of the flying dagger; values are absolute for that level.
class FlyingDaggerAbilityLevel : public AbilityLevel {
public:
    std::int32_t projectileCount = 1;
    float projectileLifetime = 2.0f;
    float timeBetweenProjectiles = 0.1f;
    float abilityCooldown = 2.0f;
    float throwingForce = 5.0f;
    // Degrees, centred on straight up.
    float spread = 30.0f;
    float damage = 1.0f;
    float projectileSize = 1.0f;

    template <class Visitor>
    void VisitFields(Visitor&& visit)
    {
        visit("projectileCount", projectileCount);
        visit("projectileLifetime", projectileLifetime);
        visit("timeBetweenProjectiles", timeBetweenProjectiles);
        visit("abilityCooldown", abilityCooldown);
        visit("throwingForce", throwingForce);
        visit("spread", spread);
        visit("damage", damage);
        visit("projectileSize", projectileSize);
    }
};

class FlyingDaggerAbilityData : public GenericAbilityData<FlyingDaggerAbilityLevel> {
public:
    FlyingDaggerAbilityData() : GenericAbilityData(AbilityType::FlyingDagger, false) {}
};

// A dagger tossed up into an arc that falls back through the crowd; the
// flight is the physics body's. The world has no gravity (the game is seen
// from above), so the dagger pulls itself down by its own authored fall.
class FlyingDaggerProjectileBehavior : public ProjectileBehavior {
public:
    static constexpr std::int32_t FLYING_DAGGER_LAUNCH_HASH = Save::NameHash("Flying Dagger Launch");

    // Authored.
    Engine::Physics2D::Rigidbody2D* rigidBody = nullptr;
    // Units per second squared, straight down the screen.
    float fallAcceleration = 9.0f;
    // Turned to point the blade along the flight.
    Engine::Core::Transform* blade = nullptr;

    float ProjectileLifetime = 2.0f;
    float Size = 1.0f;

    void Spawn(Engine::Core::Vector2 force);
    void Disable();

    Engine::Core::Event<FlyingDaggerProjectileBehavior*> onFinished;

protected:
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::shared_ptr<Easing::IEasingCoroutine> lifetimeTimer;
};

// Bursts of daggers thrown upwards within the level's spread.
class FlyingDaggerAbilityBehavior
    : public RangedAbilityBehavior<FlyingDaggerAbilityData, FlyingDaggerAbilityLevel, FlyingDaggerProjectileBehavior> {
public:
    // Its projectile template.
    void BuildParts() override;
    static constexpr const char* POOL_NAME = "Flying Dagger Ability Projectile";
    static constexpr int POOL_SIZE = 5;

protected:
    std::string PoolName() const override { return POOL_NAME; }
    int PoolSize() const override { return POOL_SIZE; }
    Engine::Routines::Routine Fire() override;
    void PutAway(FlyingDaggerProjectileBehavior& projectile) override { projectile.Disable(); }

private:
    void Throw();
};

} // namespace Fernhollow::Abilities
