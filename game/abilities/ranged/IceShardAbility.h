#pragma once

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "game/abilities/AbilityLevel.h"
#include "game/abilities/GenericAbilityData.h"
#include "game/abilities/projectiles/CameraSpaceProjectile.h"
#include "game/abilities/ranged/RangedAbilityBehavior.h"
#include "game/save/NameHash.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine::Physics2D {
class BoxCollider2D;
}
namespace Fernhollow::Easing {
class IEasingCoroutine;
}

namespace Fernhollow::Abilities {

// One authored level of the ice shard; values are absolute for that level.
class IceShardAbilityLevel : public AbilityLevel {
public:
    float abilityCooldown = 3.0f;
    float projectileSpeed = 4.0f;
    float damage = 1.0f;
    float projectileSize = 1.0f;
    std::int32_t projectilesCount = 1;
    float projectileLifetime = 3.0f;

    template <class Visitor>
    void VisitFields(Visitor&& visit)
    {
        visit("abilityCooldown", abilityCooldown);
        visit("projectileSpeed", projectileSpeed);
        visit("damage", damage);
        visit("projectileSize", projectileSize);
        visit("projectilesCount", projectilesCount);
        visit("projectileLifetime", projectileLifetime);
    }
};

class IceShardAbilityData : public GenericAbilityData<IceShardAbilityLevel> {
public:
    IceShardAbilityData() : GenericAbilityData(AbilityType::IceShard, false) {}
};

// A shard that bounces off the edges of the view and the field, pointing
// where it flies (ice shards and silver stakes).
class IceShardProjectileBehavior : public CameraSpaceProjectile {
public:
    // Authored.
    Engine::Physics2D::BoxCollider2D* boxCollider = nullptr;

    void SetData(float size, float damageMultiplier, float speed);
    Engine::Core::Rect GetBounds() const override;

    // A shard's template: a box trigger of its size, its sprite and a ribbon.
    static Pool::ObjectTemplate Template(const char* name, const char* sprite, Engine::Core::Vector2 size,
                                         Engine::Core::Color trail);

protected:
    void Update() override;
};

// A uniformly random direction in the plane: a random unit vector of space
// projected onto it and normalised (zero if it points straight out of it).
Engine::Core::Vector3 RandomPlanarDirection();

// Volleys of bouncing shards in random directions, each volley taken back
// after the level's lifetime.
class IceShardAbilityBehavior
    : public RangedAbilityBehavior<IceShardAbilityData, IceShardAbilityLevel, IceShardProjectileBehavior> {
public:
    // Its projectile template.
    void BuildParts() override;
    static constexpr const char* POOL_NAME = "Ice Shard Projectiule";
    static constexpr int POOL_SIZE = 6;
    static constexpr std::int32_t ICE_SHARD_LAUNCH_HASH = Save::NameHash("Ice Shard Launch");

protected:
    std::string PoolName() const override { return POOL_NAME; }
    int PoolSize() const override { return POOL_SIZE; }
    Engine::Routines::Routine Fire() override;
    void PutAway(IceShardProjectileBehavior& projectile) override;
    void OnPutAway() override;
    void OnDestroy() override;

private:
    // Pending removals of the volleys in flight; all go when a level applies,
    // so none can take back a shard the next volley reuses.
    std::vector<std::shared_ptr<Easing::IEasingCoroutine>> volleyRemovals;
};

// Creates one volley of shards with the given values and lists them; the
// ice shard and the silver stakes fire the same way.
template <class TTake>
std::vector<IceShardProjectileBehavior*> LaunchShards(TTake&& take, int count, float size, float damage, float speed);

template <class TTake>
std::vector<IceShardProjectileBehavior*> LaunchShards(TTake&& take, int count, float size, float damage, float speed)
{
    std::vector<IceShardProjectileBehavior*> shards;
    const Engine::Core::Vector2 center = Gameplay::PlayerBehavior::CenterPosition();
    for (int i = 0; i < count; ++i) {
        IceShardProjectileBehavior* shard = take();
        if (shard == nullptr) {
            continue;
        }
        shard->GetTransform()->SetPosition({center.x, center.y, 0.0f});
        shard->SetData(size, damage, speed);
        shard->Direction = RandomPlanarDirection();
        shards.push_back(shard);
    }
    return shards;
}

} // namespace Fernhollow::Abilities
