#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Vector2.h"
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
namespace Fernhollow::Easing {
class IEasingCoroutine;
}

namespace Fernhollow::Abilities {

// One authored level of the meteor; values are absolute for that level.
class MeteorAbilityLevel : public AbilityLevel {
public:
    std::int32_t projectilesCount = 1;
    float timeBetweenProjectiles = 0.2f;
    float abilityCooldown = 2.0f;
    float damage = 1.0f;
    float explosionRadius = 1.0f;

    template <class Visitor>
    void VisitFields(Visitor&& visit)
    {
        visit("projectilesCount", projectilesCount);
        visit("timeBetweenProjectiles", timeBetweenProjectiles);
        visit("abilityCooldown", abilityCooldown);
        visit("damage", damage);
        visit("explosionRadius", explosionRadius);
    }
};

class MeteorAbilityData : public GenericAbilityData<MeteorAbilityLevel> {
public:
    MeteorAbilityData() : GenericAbilityData(AbilityType::Meteor, false) {}
};

// A meteor falls from beyond the top of the view onto a point and explodes
// there, hurting everything within the radius; it stays out, hidden, for
// 2.5 s while the explosion plays.
class MeteorProjectileBehavior : public Engine::Core::Component {
public:
    static constexpr float LINGER_SECONDS = 2.5f;
    // How far beyond the view it starts, in camera half heights.
    static constexpr float START_HALF_HEIGHTS = 2.2f;
    static constexpr std::int32_t METEOR_LAUNCH_HASH = Save::NameHash("Meteor Launch");
    static constexpr std::int32_t METEOR_IMPACT_HASH = Save::NameHash("Meteor Impact");

    // Authored.
    Engine::Particles::ParticleSystem* explosionParticle = nullptr;
    // Its rotation gives the direction the meteor comes from.
    Engine::Core::GameObject* visuals = nullptr;
    // Stays on the ground where the meteor will land.
    Engine::Core::Transform* impactMarker = nullptr;
    float speed = 4.0f;

    // Set by the ability before Init.
    float DamageMultiplier = 1.0f;
    float ExplosionRadius = 1.0f;
    std::optional<AbilityType> Source;

    void Init(Engine::Core::Vector2 impactPosition);
    void Clear();
    Engine::Core::Vector2 ImpactPosition() const { return impact; }
    bool HasExploded() const { return exploded; }

    Engine::Core::Event<MeteorProjectileBehavior*> onFinished;

protected:
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Explode();
    void StopTimers();

    std::shared_ptr<Easing::IEasingCoroutine> movement;
    std::shared_ptr<Easing::IEasingCoroutine> disableTimer;
    Engine::Core::Vector2 impact{};
    bool exploded = false;
};

// Bursts of meteors onto random points of the view, away from the character.
class MeteorAbilityBehavior
    : public RangedAbilityBehavior<MeteorAbilityData, MeteorAbilityLevel, MeteorProjectileBehavior> {
public:
    // Its projectile template.
    void BuildParts() override;
    static constexpr const char* POOL_NAME = "Meteor Ability Projectile";
    static constexpr int POOL_SIZE = 6;
    // Impacts closer than this to the character are drawn again, up to MAX_DRAWS
    // points in all.
    static constexpr float MIN_PLAYER_DISTANCE = 0.5f;
    static constexpr int MAX_DRAWS = 11;

    // Where a meteor lands: a random point of the view not within 0.5 of
    // `player`, unless MAX_DRAWS draws in a row all are.
    static Engine::Core::Vector2 ImpactPoint(Engine::Core::Vector2 player);

protected:
    std::string PoolName() const override { return POOL_NAME; }
    int PoolSize() const override { return POOL_SIZE; }
    Engine::Routines::Routine Fire() override;
    void PutAway(MeteorProjectileBehavior& projectile) override { projectile.Clear(); }

private:
    void Launch();
};

} // namespace Fernhollow::Abilities
