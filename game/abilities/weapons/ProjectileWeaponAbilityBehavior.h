/*
 * Fires straight shots on a timer, drawing the projectiles from a pool. SetAbilityLevel builds the
 * pool from projectileTemplate if there is none and starts FiringRoutine, which calls Fire once
 * for each shot that is due. Fire aims a pooled projectile, loads it with the level's values and
 * lists it together with its onFinished subscription. That list is how a finished shot is dropped
 * and how a level change, Clear or OnDestroy finds the subscriptions to cut. projectileTemplate
 * has to be filled before the first SetAbilityLevel.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/routines/Routine.h"
#include "engine/time/Clock.h"
#include "game/abilities/AbilityBehavior.h"
#include "game/abilities/projectiles/SimplePlayerProjectileBehavior.h"
#include "game/audio/IAudioManager.h"
#include "game/common/pools/ObjectTemplate.h"
#include "game/common/pools/PoolComponent.h"
#include "game/gameplay/enemies/EnemiesSpawner.h"
#include "game/gameplay/enemies/EnemyBehavior.h"
#include "game/gameplay/player/PlayerBehavior.h"
#include "game/run/GameController.h"
#include "game/run/StageController.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Fernhollow::Abilities {

// The wand's way of fighting, shared with the scepter: one straight shot at
// the nearest enemy every cooldown. A late frame fires every shot that fell
// due, each started as far along as it would be had it left on time. K has
// abilityCooldown, projectileSpeed, damage, projectileSize and
// projectileLifetime.
template <class T, class K>
class ProjectileWeaponAbilityBehavior : public AbilityBehavior<T, K> {
public:
    using Projectile = SimplePlayerProjectileBehavior;
    // A zero cooldown would fire forever in one frame.
    static constexpr float MIN_COOLDOWN = 0.01f;

    // Authored: what a shot is (its root carries a SimplePlayerProjectileBehavior).
    Pool::ObjectTemplate projectileTemplate;

    // The level's cooldown times the player's cooldown multiplier, read afresh at every use.
    float AbilityCooldown() const
    {
        // With no player the multiplier is 1. A level cooldown of 0.5 and a multiplier of 0.8 give
        // 0.4 seconds, while a product of 0 is raised to 0.01.
        const auto* player = Gameplay::PlayerBehavior::Player();
        const float cooldown =
            this->Level().abilityCooldown * (player != nullptr ? player->CooldownMultiplier() : 1.0f);
        return std::max(cooldown, MIN_COOLDOWN);
    }

    // The base call comes first and the routine starts last, because FiringRoutine and Fire read
    // their values through Level(). The pool survives a level change; shots of the old level are
    // put away and the cooldown count starts over.
    void SetAbilityLevel(int level) override
    {
        AbilityBehavior<T, K>::SetAbilityLevel(level);
        if (!projectilePool) {
            projectilePool =
                std::make_unique<Pool::PoolComponent<Projectile>>(PoolName(), projectileTemplate, PoolSize());
        }
        StopFiring();
        PutAwayProjectiles();
        firing = this->StartRoutine(FiringRoutine());
    }

    // Shots are put away while their pool still exists, and only then is the pool destroyed.
    // Resetting the pointer lets a later SetAbilityLevel build a new pool.
    void Clear() override
    {
        StopFiring();
        PutAwayProjectiles();
        if (projectilePool) {
            projectilePool->Destroy();
            projectilePool.reset();
        }
        AbilityBehavior<T, K>::Clear();
    }

    // The shots in flight.
    std::vector<Projectile*> Projectiles() const
    {
        std::vector<Projectile*> live;
        for (const Shot& shot : projectiles) {
            if (Projectile* p = shot.projectile.Get()) {
                live.push_back(p);
            }
        }
        return live;
    }
    const Pool::PoolComponent<Projectile>* ProjectilePool() const { return projectilePool.get(); }

protected:
    virtual std::string PoolName() const = 0;
    virtual int PoolSize() const = 0;
    virtual std::int32_t LaunchSoundHash() const = 0;

    // The onFinished handlers capture this, so they are cut before the ability goes away; a
    // projectile finishing later would otherwise call into a dead object.
    void OnDestroy() override
    {
        StopFiring();
        Unsubscribe();
        AbilityBehavior<T, K>::OnDestroy();
    }

private:
    // A listed shot and the token that ends its subscription. The Ref gives null once the
    // projectile is destroyed, which is why each reader checks Get() first.
    struct Shot {
        Engine::Core::Ref<Projectile> projectile;
        Engine::Core::EventToken token = 0;
    };

    Engine::Routines::Routine FiringRoutine()
    {
        // Starting one cooldown in the past makes the first shot due right away instead of a full
        // cooldown later.
        double last = Engine::Time::Clock::Now() - AbilityCooldown();
        while (true) {
            // With a cooldown of 1 and last at 0, a frame at 2.5 fires two shots, 1.5 and 0.5
            // seconds late. At speed 6 they start 9 and 3 units along their path, and last ends at
            // 2, so the next is due at 3.
            while (Engine::Time::Clock::Now() > last + AbilityCooldown()) {
                const double due = last + AbilityCooldown();
                Fire(static_cast<float>(Engine::Time::Clock::Now() - due));
                // Steps to the due time and not to the current time, so the lateness of one frame
                // is not added to the following shots.
                last = due;
            }
            co_await Engine::Routines::NextFrame{};
        }
    }

    void Fire(float late)
    {
        if (!projectilePool) {
            return;
        }
        Projectile* projectile = projectilePool->GetEntity();
        // When the pool gives nothing the shot is lost, not postponed, since FiringRoutine moves
        // last on regardless.
        if (projectile == nullptr) {
            return;
        }
        // Has to come before the new subscription below; otherwise a reused projectile would be
        // listed twice and keep its old handler as well.
        Forget(projectile);
        const auto* player = Gameplay::PlayerBehavior::Player();
        const float speedMultiplier = player != nullptr ? player->ProjectileSpeedMultiplier() : 1.0f;
        const float sizeMultiplier = player != nullptr ? player->SizeMultiplier() : 1.0f;
        const Engine::Core::Vector2 center = Gameplay::PlayerBehavior::CenterPosition();
        // With no enemy to aim at, the shot goes straight up.
        Engine::Core::Vector2 direction = Engine::Core::Vector2::Up();
        if (const Enemy::EnemyBehavior* target = StageController::EnemiesSpawner()->GetClosestEnemy(center)) {
            direction = (target->Center() - center).Normalized();
        }
        const K& level = this->Level();
        const float speed = level.projectileSpeed * speedMultiplier;
        projectile->Init(center + direction * (late * speed), direction);
        projectile->SetSpeed(speed);
        projectile->GetTransform()->SetLocalScale(Engine::Core::Vector3::One() *
                                                  (level.projectileSize * sizeMultiplier));
        projectile->SetLifeTime(level.projectileLifetime);
        projectile->DamageMultiplier = level.damage;
        projectile->Source = this->GetAbilityType();

        Shot shot;
        shot.projectile = projectile->template SelfRef<Projectile>();
        shot.token = projectile->onFinished.Subscribe([this](Projectile* finished) { OnProjectileFinished(finished); });
        projectiles.push_back(shot);

        if (Audio::IAudioManager* audio = GameController::AudioManager()) {
            audio->PlaySound(LaunchSoundHash(), 1.0f, 1.0f);
        }
    }

    void OnProjectileFinished(Projectile* finished) { Forget(finished); }

    // Drops a shot from the list; a shot put away for leaving the view is
    // still listed when its pool hands it out again.
    void Forget(Projectile* projectile)
    {
        // Removing the first match is enough, because Fire forgets a projectile before listing it
        // again. The token is read before erase, which invalidates the iterator. A projectile that
        // is not listed is left alone.
        for (auto it = projectiles.begin(); it != projectiles.end(); ++it) {
            if (it->projectile.Get() == projectile) {
                projectile->onFinished.Unsubscribe(it->token);
                projectiles.erase(it);
                return;
            }
        }
    }

    void StopFiring()
    {
        if (firing) {
            this->StopRoutine(firing);
        }
        // An empty handle makes a second call harmless, as when OnDestroy follows Clear.
        firing = {};
    }

    void Unsubscribe()
    {
        for (const Shot& shot : projectiles) {
            if (Projectile* p = shot.projectile.Get()) {
                p->onFinished.Unsubscribe(shot.token);
            }
        }
    }

    void PutAwayProjectiles()
    {
        // Handlers go first: if clearing a shot raised onFinished, Forget would erase from the
        // vector while the loop below walks it.
        Unsubscribe();
        for (const Shot& shot : projectiles) {
            // A listed shot may already be inactive or destroyed, and only one still active needs
            // clearing.
            if (Projectile* p = shot.projectile.Get(); p != nullptr && p->GetGameObject()->ActiveSelf()) {
                p->Clear();
            }
        }
        projectiles.clear();
    }

    std::unique_ptr<Pool::PoolComponent<Projectile>> projectilePool;
    std::vector<Shot> projectiles;
    Engine::Routines::RoutineHandle firing;
};

} // namespace Fernhollow::Abilities
