#pragma once

#include "engine/core/Random.h"
#include "engine/core/Vector2.h"
#include "engine/routines/Routine.h"
#include "game/abilities/AbilityBehavior.h"
#include "game/abilities/ranged/LiveProjectiles.h"
#include "game/audio/IAudioManager.h"
#include "game/common/pools/ObjectTemplate.h"
#include "game/common/pools/PoolComponent.h"
#include "game/gameplay/enemies/EnemiesSpawner.h"
#include "game/gameplay/enemies/EnemyBehavior.h"
#include "game/gameplay/player/PlayerBehavior.h"
#include "game/run/GameController.h"
#include "game/run/StageController.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Fernhollow::Abilities {

// The player's multipliers as the projectile abilities read them (1 without a
// player).
struct PlayerMultipliers {
    float cooldown = 1.0f;
    float projectileSpeed = 1.0f;
    float size = 1.0f;
    float duration = 1.0f;

    static PlayerMultipliers Now()
    {
        PlayerMultipliers m;
        if (const Gameplay::PlayerBehavior* player = Gameplay::PlayerBehavior::Player()) {
            m.cooldown = player->CooldownMultiplier();
            m.projectileSpeed = player->ProjectileSpeedMultiplier();
            m.size = player->SizeMultiplier();
            m.duration = player->DurationMultiplier();
        }
        return m;
    }
};

// Base of the abilities that throw projectiles from the character: one pool
// of the projectile template, the list of those in flight, and one firing
// routine. Applying a level stops the routine, puts every projectile in
// flight away and starts the routine afresh, so an upgrade fires at once.
template <class T, class K, class P>
class RangedAbilityBehavior : public AbilityBehavior<T, K> {
public:
    // Authored: what one projectile is (its root carries a P).
    Pool::ObjectTemplate projectileTemplate;

    void SetAbilityLevel(int level) override
    {
        AbilityBehavior<T, K>::SetAbilityLevel(level);
        EnsurePool();
        StopFiring();
        PutAwayProjectiles();
        routine = this->StartRoutine(Fire());
    }

    void Clear() override
    {
        StopFiring();
        PutAwayProjectiles();
        if (pool) {
            pool->Destroy();
            pool.reset();
        }
        AbilityBehavior<T, K>::Clear();
    }

    std::vector<P*> Projectiles() const { return live.Live(); }
    const Pool::PoolComponent<P>* ProjectilePool() const { return pool.get(); }

protected:
    virtual std::string PoolName() const = 0;
    virtual int PoolSize() const = 0;
    // The firing routine of the current level.
    virtual Engine::Routines::Routine Fire() = 0;
    // Puts one projectile back into its pool.
    virtual void PutAway(P& projectile) = 0;
    // Extra steps before the projectiles are put away (pending timers).
    virtual void OnPutAway() {}

    void EnsurePool()
    {
        if (!pool) {
            pool = std::make_unique<Pool::PoolComponent<P>>(PoolName(), projectileTemplate, PoolSize());
        }
    }

    // A free projectile, already active; none without a pool.
    P* Take() { return pool ? pool->GetEntity() : nullptr; }

    void StopFiring()
    {
        if (routine) {
            this->StopRoutine(routine);
        }
        routine = {};
    }

    void PutAwayProjectiles()
    {
        OnPutAway();
        live.PutAway([this](P& p) { PutAway(p); });
    }

    static void PlaySound(std::int32_t hash)
    {
        if (Audio::IAudioManager* audio = GameController::AudioManager()) {
            audio->PlaySound(hash, 1.0f, 1.0f);
        }
    }

    // Centre of the living enemy nearest to a point, if any.
    static std::optional<Engine::Core::Vector2> ClosestEnemyCenter(Engine::Core::Vector2 point)
    {
        if (Enemy::EnemiesSpawner* spawner = StageController::EnemiesSpawner()) {
            if (Enemy::EnemyBehavior* enemy = spawner->GetClosestEnemy(point)) {
                return enemy->Center();
            }
        }
        return std::nullopt;
    }

    // Towards the nearest enemy, else a random direction (unit length; zero if
    // degenerate).
    static Engine::Core::Vector2 AimFrom(Engine::Core::Vector2 from)
    {
        Engine::Core::Vector2 d;
        if (const auto target = ClosestEnemyCenter(from)) {
            d = *target - from;
        } else {
            d = Engine::Core::Random::InsideUnitCircle();
        }
        return d.Magnitude() < 0.00001f ? Engine::Core::Vector2{} : d.Normalized();
    }

    void OnDestroy() override
    {
        StopFiring();
        live.Unsubscribe();
        AbilityBehavior<T, K>::OnDestroy();
    }

    LiveProjectiles<P> live;

private:
    std::unique_ptr<Pool::PoolComponent<P>> pool;
    Engine::Routines::RoutineHandle routine;
};

} // namespace Fernhollow::Abilities
