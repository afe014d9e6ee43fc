/*
 * Runs a repeating routine that casts rings of pooled rays and tracks each ray with its onFinished
 * subscription. A ray that finishes is forgotten through that event; a level change or Clear stops
 * the routine and puts the remaining rays away. The pool is created with the first level and lasts
 * until Clear.
 */
#include "game/abilities/orbiting/LunarProjectorAbility.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/audio/IAudioManager.h"
#include "game/gameplay/player/PlayerBehavior.h"
#include "game/run/GameController.h"

#include <algorithm>

namespace Fernhollow::Abilities {

void LunarProjectorAbilityBehavior::SetAbilityLevel(int level)
{
    AbilityBehavior::SetAbilityLevel(level);
    if (!projectilePool) {
        projectilePool = std::make_unique<Pool::PoolComponent<Ray>>(POOL_NAME, rayTemplate, POOL_SIZE);
    }
    // The old loop must stop before a new one starts, or both would cast. Rays of the previous
    // level are withdrawn too.
    StopVolleys();
    PutAwayRays();
    volleys = StartRoutine(VolleyRoutine());
}

void LunarProjectorAbilityBehavior::Clear()
{
    StopVolleys();
    // Rays are unsubscribed and disabled while their pool still exists.
    PutAwayRays();
    if (projectilePool) {
        projectilePool->Destroy();
        projectilePool.reset();
    }
    AbilityBehavior::Clear();
}

std::vector<EclipseRayProjectileBehavior*> LunarProjectorAbilityBehavior::Rays() const
{
    std::vector<Ray*> live;
    for (const Live& entry : rays) {
        // Finished rays have already been removed by Forget, so only references that no longer
        // resolve are skipped.
        if (Ray* ray = entry.ray.Get()) {
            live.push_back(ray);
        }
    }
    return live;
}

void LunarProjectorAbilityBehavior::OnDestroy()
{
    StopVolleys();
    for (const Live& entry : rays) {
        if (Ray* ray = entry.ray.Get()) {
            // The handlers capture this object, so none may outlive it.
            ray->onFinished.Unsubscribe(entry.token);
        }
    }
    AbilityBehavior::OnDestroy();
}

Engine::Routines::Routine LunarProjectorAbilityBehavior::VolleyRoutine()
{
    while (true) {
        CastVolley();
        const auto* player = Gameplay::PlayerBehavior::Player();
        // Read anew after each volley, so a changed multiplier applies from the next wait. A
        // cooldown of 3 with multiplier 0.01 gives 0.03, raised to 0.05.
        const float cooldown = Level().abilityCooldown * (player != nullptr ? player->CooldownMultiplier() : 1.0f);
        co_await Engine::Routines::Seconds{std::max(cooldown, MIN_COOLDOWN)};
    }
}

void LunarProjectorAbilityBehavior::CastVolley()
{
    if (!projectilePool) {
        return;
    }
    const LunarProjectorAbilityLevel& level = Level();
    // A negative count is treated as zero: no rays, though the sound still plays.
    const int count = std::max(level.projectileCount, 0);
    const auto* player = Gameplay::PlayerBehavior::Player();
    for (int i = 0; i < count; ++i) {
        Ray* ray = projectilePool->GetEntity();
        // When no ray is available the volley ends short, leaving a gap in the ring.
        if (ray == nullptr) {
            break;
        }
        // A reused ray may still have an entry here; dropping it first keeps the ray to one entry
        // and one subscription.
        Forget(ray);
        if (player != nullptr) {
            ray->GetTransform()->SetPosition(player->GetTransform()->Position());
        }
        ray->DamageMultiplier = level.damage;
        ray->Source = GetAbilityType();
        ray->ProjectileLifetime = level.projectileLifetime;
        ray->InitialRadius = level.initialRadius;
        ray->AngularSpeed = level.angularSpeed;
        Live entry;
        entry.ray = ray->SelfRef<Ray>();
        entry.token = ray->onFinished.Subscribe([this](Ray* finished) { Forget(finished); });
        rays.push_back(entry);
        // Comes after the fields above because Spawn reads them. Four rays start at 0, 90, 180 and
        // 270 degrees.
        ray->Spawn(360.0f / static_cast<float>(count) * static_cast<float>(i));
    }
    if (Audio::IAudioManager* audio = GameController::AudioManager()) {
        audio->PlaySound(LUNAR_PROJECTOR_LAUNCH_HASH, 1.0f, 1.0f);
    }
}

void LunarProjectorAbilityBehavior::Forget(Ray* ray)
{
    for (auto it = rays.begin(); it != rays.end(); ++it) {
        if (it->ray.Get() == ray) {
            ray->onFinished.Unsubscribe(it->token);
            // Erasing invalidates the iterator, hence the immediate return.
            rays.erase(it);
            return;
        }
    }
}

void LunarProjectorAbilityBehavior::StopVolleys()
{
    if (volleys) {
        StopRoutine(volleys);
    }
    volleys = {};
}

void LunarProjectorAbilityBehavior::PutAwayRays()
{
    // The list is emptied before any ray is touched, so the loop runs over entries nothing else
    // can alter.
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
