#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "game/abilities/AbilityBehavior.h"
#include "game/abilities/AbilityLevel.h"
#include "game/abilities/GenericAbilityData.h"
#include "game/abilities/orbiting/EclipseRayProjectileBehavior.h"
#include "game/common/pools/ObjectTemplate.h"
#include "game/common/pools/PoolComponent.h"
#include "game/save/NameHash.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Fernhollow::Abilities {

// One authored level of the lunar projector; values are absolute for that level.
class LunarProjectorAbilityLevel : public AbilityLevel {
public:
    std::int32_t projectileCount = 1;
    float projectileLifetime = 3.0f;
    float abilityCooldown = 3.0f;
    float initialRadius = 1.0f;
    float angularSpeed = 90.0f; // degrees per second
    float damage = 1.0f;

    // Every authored field, by name, for the level reader.
    template <class Visitor>
    void VisitFields(Visitor&& visit)
    {
        visit("projectileCount", projectileCount);
        visit("projectileLifetime", projectileLifetime);
        visit("abilityCooldown", abilityCooldown);
        visit("initialRadius", initialRadius);
        visit("angularSpeed", angularSpeed);
        visit("damage", damage);
    }
};

// The lunar projector's data asset; the class fixes its type.
class LunarProjectorAbilityData : public GenericAbilityData<LunarProjectorAbilityLevel> {
public:
    LunarProjectorAbilityData() : GenericAbilityData(AbilityType::LunarProjector, false) {}
};

// Every cooldown, a ring of eclipse rays around the character that spiral
// in towards where it stood.
class LunarProjectorAbilityBehavior : public AbilityBehavior<LunarProjectorAbilityData, LunarProjectorAbilityLevel> {
public:
    using Ray = EclipseRayProjectileBehavior;
    static constexpr const char* POOL_NAME = "Eclipse Ray Ability Projectile";
    static constexpr int POOL_SIZE = 5;
    static constexpr std::int32_t LUNAR_PROJECTOR_LAUNCH_HASH = Save::NameHash("Eclipse Ray Launch");
    // A zero cooldown would cast forever in one frame.
    static constexpr float MIN_COOLDOWN = 0.05f;

    // Authored: what a ray is (its root carries an EclipseRayProjectileBehavior).
    Pool::ObjectTemplate rayTemplate;

    void BuildParts() override { rayTemplate = EclipseRayProjectileBehavior::Template(); }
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

    Engine::Routines::Routine VolleyRoutine();
    void CastVolley();
    void Forget(Ray* ray);
    void StopVolleys();
    void PutAwayRays();

    std::unique_ptr<Pool::PoolComponent<Ray>> projectilePool;
    std::vector<Live> rays;
    Engine::Routines::RoutineHandle volleys;
};

} // namespace Fernhollow::Abilities
