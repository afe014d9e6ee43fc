#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/physics2d/TriggerListener2D.h"
#include "game/abilities/AbilityLevel.h"
#include "game/abilities/GenericAbilityData.h"
#include "game/abilities/ranged/RangedAbilityBehavior.h"
#include "game/save/NameHash.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Engine::Particles {
class ParticleSystem;
}
namespace Engine::Physics2D {
class Collider2D;
}
namespace Fernhollow::Easing {
class IEasingCoroutine;
}

namespace Fernhollow::Abilities {

// One authored level of the fireball; values are absolute for that level.
class FireballAbilityLevel : public AbilityLevel {
public:
    std::int32_t projectilesCount = 1;
    float timeBetweenFireballs = 0.2f;
    float abilityCooldown = 2.0f;
    float fireballLifetime = 2.0f;
    float speed = 5.0f;
    float damage = 1.0f;
    float projectileSize = 1.0f;
    float explosionRadius = 1.0f;

    template <class Visitor>
    void VisitFields(Visitor&& visit)
    {
        visit("projectilesCount", projectilesCount);
        visit("timeBetweenFireballs", timeBetweenFireballs);
        visit("abilityCooldown", abilityCooldown);
        visit("fireballLifetime", fireballLifetime);
        visit("speed", speed);
        visit("damage", damage);
        visit("projectileSize", projectileSize);
        visit("explosionRadius", explosionRadius);
    }
};

class FireballAbilityData : public GenericAbilityData<FireballAbilityLevel> {
public:
    FireballAbilityData() : GenericAbilityData(AbilityType::Fireball, false) {}
};

// A fireball flies straight until it touches an enemy or its flight ends,
// then explodes: everything within the explosion radius is hurt. It stays
// out, hidden, for a second so the explosion can play.
class FireballProjectileBehavior : public Engine::Core::Component, public Engine::Physics2D::TriggerListener2D {
public:
    static constexpr float LINGER_SECONDS = 1.0f;
    static constexpr std::int32_t FIREBALL_LAUNCH_HASH = Save::NameHash("Fireball Launch");
    static constexpr std::int32_t FIREBALL_EXPLOSION_HASH = Save::NameHash("Fireball Explosion");

    // Authored.
    Engine::Physics2D::Collider2D* fireballCollider = nullptr;
    Engine::Particles::ParticleSystem* explosionParticle = nullptr;
    Engine::Core::GameObject* visuals = nullptr;

    // Set by the ability before Init.
    float DamageMultiplier = 1.0f;
    float ExplosionRadius = 1.0f;
    float Lifetime = 2.0f;
    float Speed = 5.0f;
    float Size = 1.0f;
    std::optional<AbilityType> Source;

    // Launch along its up axis from where it stands.
    void Init();
    // Back into the pool, ready for the next launch.
    void Clear();
    bool HasExploded() const { return exploded; }

    // Raised a second after the explosion, once it is back in the pool.
    Engine::Core::Event<FireballProjectileBehavior*> onFinished;

protected:
    void OnTriggerEnter2D(Engine::Physics2D::Collider2D& other) override;
    void OnDestroy() override;

private:
    void Explode();
    void StopTimers();

    std::shared_ptr<Easing::IEasingCoroutine> movement;
    std::shared_ptr<Easing::IEasingCoroutine> disableTimer;
    bool exploded = false;
};

// Bursts of fireballs at the nearest enemy.
class FireballAbilityBehavior
    : public RangedAbilityBehavior<FireballAbilityData, FireballAbilityLevel, FireballProjectileBehavior> {
public:
    // Its projectile template.
    void BuildParts() override;
    static constexpr const char* POOL_NAME = "Fireball Ability Projectile";
    static constexpr int POOL_SIZE = 6;

protected:
    std::string PoolName() const override { return POOL_NAME; }
    int PoolSize() const override { return POOL_SIZE; }
    Engine::Routines::Routine Fire() override;
    void PutAway(FireballProjectileBehavior& projectile) override { projectile.Clear(); }

private:
    void Launch();
};

} // namespace Fernhollow::Abilities
