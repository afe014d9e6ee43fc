/*
 * Casts bursts of sun rays from a pool, one after another, and rests between bursts. Each ray is
 * filled in from the current level, listed with its event token, and then spawned on a target.
 * When a ray reports that it has finished, its entry is dropped. A new level or a clear stops the
 * burst first and then puts away the rays still listed.
 */
#include "game/abilities/orbiting/SolarMagnifierAbility.h"

#include "engine/core/GameObject.h"
#include "game/audio/IAudioManager.h"
#include "game/gameplay/enemies/EnemiesSpawner.h"
#include "game/gameplay/player/PlayerBehavior.h"
#include "game/run/GameController.h"
#include "game/run/StageController.h"

#include <algorithm>

namespace Fernhollow::Abilities {

void SolarMagnifierAbilityBehavior::SetAbilityLevel(int level)
{
    AbilityBehavior::SetAbilityLevel(level);
    // The pool outlives level changes; only Clear destroys it, and the next level set builds it
    // again.
    if (!projectilePool) {
        projectilePool = std::make_unique<Pool::PoolComponent<Ray>>(POOL_NAME, rayTemplate, POOL_SIZE);
    }
    StopBurst();
    PutAwayRays();
    burst = StartRoutine(BurstRoutine());
}

void SolarMagnifierAbilityBehavior::Clear()
{
    StopBurst();
    PutAwayRays();
    if (projectilePool) {
        projectilePool->Destroy();
        projectilePool.reset();
    }
    AbilityBehavior::Clear();
}

std::vector<SunRayProjectileBehavior*> SolarMagnifierAbilityBehavior::Rays() const
{
    std::vector<Ray*> live;
    for (const Live& entry : rays) {
        if (Ray* ray = entry.ray.Get()) {
            live.push_back(ray);
        }
    }
    return live;
}

// The finish callbacks capture this object directly, so each surviving ray must be unsubscribed
// before it goes.
void SolarMagnifierAbilityBehavior::OnDestroy()
{
    StopBurst();
    for (const Live& entry : rays) {
        if (Ray* ray = entry.ray.Get()) {
            ray->onFinished.Unsubscribe(entry.token);
        }
    }
    AbilityBehavior::OnDestroy();
}

Engine::Routines::Routine SolarMagnifierAbilityBehavior::BurstRoutine()
{
    while (true) {
        const int count = Level().projectileCount;
        const float between = Level().timeBetweenProjectiles;
        for (int i = 0; i < count; ++i) {
            CastRay();
            co_await Engine::Routines::Seconds{between};
        }
        const auto* player = Gameplay::PlayerBehavior::Player();
        const float cooldown = Level().abilityCooldown * (player != nullptr ? player->CooldownMultiplier() : 1.0f);
        // The wait after each ray, the last included, already used up part of the cooldown. Five
        // rays 0.2 apart take 1.0 second, so a cooldown of 3.0 leaves 2.0.
        co_await Engine::Routines::Seconds{cooldown - between * static_cast<float>(count)};
    }
}

void SolarMagnifierAbilityBehavior::CastRay()
{
    if (!projectilePool) {
        return;
    }
    Ray* ray = projectilePool->GetEntity();
    if (ray == nullptr) {
        return;
    }
    // A ray handed out again may still have an entry from its last use; dropping it avoids a
    // second listing and subscription.
    Forget(ray);
    Enemy::EnemiesSpawner* spawner = StageController::EnemiesSpawner();
    // The target may be null, with no spawner for instance; the ray is spawned all the same.
    Enemy::EnemyBehavior* target = spawner != nullptr ? spawner->GetRandomVisibleEnemy() : nullptr;
    const SolarMagnifierAbilityLevel& level = Level();
    const auto* player = Gameplay::PlayerBehavior::Player();
    ray->DamagePerSecond = level.damagePerSecond;
    ray->Source = GetAbilityType();
    // Turns ticks per second into seconds per tick: 4 gives 0.25. The clamp keeps a rate of 0 from
    // dividing by zero and gives 60 seconds instead.
    ray->DamageInterval = 1.0f / std::clamp(level.damageRate, 1.0f / 60.0f, MAX_DAMAGE_RATE);
    ray->AdditionalDamagePerSecond = level.additionalDamagePerSecond;
    ray->AdditionalDamageRadius = level.additionalDamageRadius;
    ray->Lifetime = level.projectileLifetime * (player != nullptr ? player->DurationMultiplier() : 1.0f);
    ray->Speed = level.projectileSpeed;
    Live entry;
    entry.ray = ray->SelfRef<Ray>();
    entry.token = ray->onFinished.Subscribe([this](Ray* finished) { Forget(finished); });
    // Listed and subscribed before Spawn, so a ray that finishes during the call is still
    // forgotten.
    rays.push_back(entry);
    ray->Spawn(target);
    if (Audio::IAudioManager* audio = GameController::AudioManager()) {
        audio->PlaySound(SOLAR_MAGNIFIER_LAUNCH_HASH, 1.0f, 1.0f);
    }
}

void SolarMagnifierAbilityBehavior::Forget(Ray* ray)
{
    for (auto it = rays.begin(); it != rays.end(); ++it) {
        if (it->ray.Get() == ray) {
            ray->onFinished.Unsubscribe(it->token);
            rays.erase(it);
            // Erasing invalidates the iterator, so the loop must end here. A ray that is not
            // listed is left alone.
            return;
        }
    }
}

void SolarMagnifierAbilityBehavior::StopBurst()
{
    if (burst) {
        StopRoutine(burst);
    }
    burst = {};
}

void SolarMagnifierAbilityBehavior::PutAwayRays()
{
    // The list is moved out first, so nothing that Disable sets off can alter the one being
    // walked. Unsubscribing before Disable also keeps Forget from being called for these rays.
    const std::vector<Live> live = std::move(rays);
    rays.clear();
    for (const Live& entry : live) {
        if (Ray* ray = entry.ray.Get()) {
            ray->onFinished.Unsubscribe(entry.token);
            if (ray->GetGameObject()->ActiveSelf()) {
                ray->Disable();
            }
        }
    }
}

} // namespace Fernhollow::Abilities
