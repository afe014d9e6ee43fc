#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "game/abilities/AbilityBehavior.h"
#include "game/abilities/AbilityLevel.h"
#include "game/abilities/GenericAbilityData.h"
#include "game/abilities/orbiting/SunRayProjectileBehavior.h"
#include "game/common/pools/ObjectTemplate.h"
#include "game/common/pools/PoolComponent.h"
#include "game/save/NameHash.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Fernhollow::Abilities {

// One authored level of the solar magnifier; values are absolute for that level.
class SolarMagnifierAbilityLevel : public AbilityLevel {
public:
    float abilityCooldown = 3.0f;
    float projectileLifetime = 3.0f;
    float timeBetweenProjectiles = 0.2f;
    std::int32_t projectileCount = 1;
    float damagePerSecond = 1.0f;
    float damageRate = 4.0f; // ticks per second
    float additionalDamagePerSecond = 0.0f;
    float additionalDamageRadius = 0.0f;
    float projectileSpeed = 2.0f;

    // Every authored field, by name, for the level reader.
    template <class Visitor>
    void VisitFields(Visitor&& visit)
    {
        visit("abilityCooldown", abilityCooldown);
        visit("projectileLifetime", projectileLifetime);
        visit("timeBetweenProjectiles", timeBetweenProjectiles);
        visit("projectileCount", projectileCount);
        visit("damagePerSecond", damagePerSecond);
        visit("damageRate", damageRate);
        visit("additionalDamagePerSecond", additionalDamagePerSecond);
        visit("additionalDamageRadius", additionalDamageRadius);
        visit("projectileSpeed", projectileSpeed);
    }
};

// The solar magnifier's data asset; the class fixes its type.
class SolarMagnifierAbilityData : public GenericAbilityData<SolarMagnifierAbilityLevel> {
public:
    SolarMagnifierAbilityData() : GenericAbilityData(AbilityType::SolarMagnifier, false) {}
};

// Every cooldown, a burst of sun rays, each on a random enemy in view.
class SolarMagnifierAbilityBehavior : public AbilityBehavior<SolarMagnifierAbilityData, SolarMagnifierAbilityLevel> {
public:
    using Ray = SunRayProjectileBehavior;
    static constexpr const char* POOL_NAME = "Sun Ray Ability Projectile";
    static constexpr int POOL_SIZE = 5;
    static constexpr std::int32_t SOLAR_MAGNIFIER_LAUNCH_HASH = Save::NameHash("Solar Magnifier Launch");
    // A zero damage rate would tick every frame.
    static constexpr float MAX_DAMAGE_RATE = 60.0f;

    // Authored: what a ray is (its root carries a SunRayProjectileBehavior).
    Pool::ObjectTemplate rayTemplate;

    void BuildParts() override { rayTemplate = SunRayProjectileBehavior::Template(); }
    void SetAbilityLevel(int level) override;
    void Clear() override;

    std::vector<Ray*> Rays() const;
    const Pool::PoolComponent<Ray>* ProjectilePool() const { return projectilePool.get(); }

protected:
    void OnDestroy() override;

private:
    struct Live {
        Engine::Core::Ref<Ray> ray;
        Engine::Core::EventToken token = 0;
    };

    Engine::Routines::Routine BurstRoutine();
    void CastRay();
    void Forget(Ray* ray);
    void StopBurst();
    void PutAwayRays();

    std::unique_ptr<Pool::PoolComponent<Ray>> projectilePool;
    std::vector<Live> rays;
    Engine::Routines::RoutineHandle burst;
};

} // namespace Fernhollow::Abilities
