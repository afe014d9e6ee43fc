/*
 * Drives timed lightning from one looping routine, which Init starts and Clear or OnDestroy stops.
 * Each strike picks a target, deals the hit, passes the point and target to the subclass through
 * OnStruck, and leaves a pooled flash with a timer that puts it away. The list of flashes lets a
 * stop clear those still showing.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routines/Routine.h"
#include "game/abilities/AbilityBehavior.h"
#include "game/abilities/area/AreaHit.h"
#include "game/common/pools/PoolsManager.h"
#include "game/easing/EasingExtensions.h"
#include "game/easing/EasingManager.h"
#include "game/gameplay/enemies/EnemiesSpawner.h"
#include "game/gameplay/enemies/EnemyBehavior.h"
#include "game/gameplay/player/PlayerBehavior.h"
#include "game/run/StageController.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace Fernhollow::Abilities {

// Lightning that strikes random visible enemies, shared by the lightning
// amulet and the thunder ring: `lightningsCount` strikes `durationBetweenHits`
// apart, then the cooldown. The level is read afresh at every strike, so an
// upgrade acts from the next one on. K has lightningsCount,
// durationBetweenHits, abilityCooldown and damage.
template <class T, class K>
class StrikeAbilityBehavior : public AbilityBehavior<T, K> {
public:
    // How long a strike's flash stays out.
    static constexpr float FLASH_SECONDS = 1.0f;
    // Where a strike with nothing to hit lands, from the player: up and to the left.
    static constexpr Engine::Core::Vector2 MISS_OFFSET{-1.0f, 1.0f};

    void Init(AbilityData& abilityData, int level) override
    {
        AbilityBehavior<T, K>::Init(abilityData, level);
        // A repeated Init keeps the running routine; a second one would double the strikes.
        if (this->Data() != nullptr && !routine) {
            routine = this->StartRoutine(StrikeRoutine());
        }
    }

    void Clear() override
    {
        // Stops the routine first, while the base state it reads is still untouched.
        StopStriking();
        AbilityBehavior<T, K>::Clear();
    }

    // Flashes still showing.
    std::size_t RunningFlashes() const
    {
        // Finished flashes stay listed until the next strike drops them, so running timers are
        // counted, not entries.
        return static_cast<std::size_t>(std::count_if(flashes.begin(), flashes.end(),
                                                      [](const Flash& f) { return f.timer && f.timer->IsActive(); }));
    }

protected:
    virtual const char* ParticlePoolName() const = 0;
    virtual std::int32_t StrikeSoundHash() const = 0;
    // What the strike does besides its own hit: `target` is the enemy struck, or none.
    virtual void OnStruck(Engine::Core::Vector2 at, Enemy::EnemyBehavior* target) = 0;
    // Puts away whatever the strikes sent out.
    virtual void PutAwayShots() {}

    void OnDestroy() override
    {
        StopStriking();
        AbilityBehavior<T, K>::OnDestroy();
    }

    static float CooldownMultiplier()
    {
        const auto* player = Gameplay::PlayerBehavior::Player();
        return player != nullptr ? player->CooldownMultiplier() : 1.0f;
    }

private:
    // A pooled flash and the timer that switches it off; once the timer has ended, the object is
    // no longer this ability's to touch.
    struct Flash {
        Engine::Core::Ref<Engine::Core::GameObject> object;
        std::shared_ptr<Easing::IEasingCoroutine> timer;
    };

    Engine::Routines::Routine StrikeRoutine()
    {
        while (true) {
            for (int i = 0; i < this->Level().lightningsCount; ++i) {
                co_await Engine::Routines::Seconds{this->Level().durationBetweenHits};
                Strike();
            }
            // Each volley opens with a durationBetweenHits wait, so that much is taken off here: a
            // cooldown of 2 with hits 0.1 apart rests 1.9, and the next strike falls 2 seconds
            // after the last.
            const float rest = this->Level().abilityCooldown * CooldownMultiplier() - this->Level().durationBetweenHits;
            if (rest > 0.0f) {
                co_await Engine::Routines::Seconds{rest};
            } else {
                // With no strikes and no rest, nothing else in the loop would suspend, and it
                // would spin without end.
                co_await Engine::Routines::NextFrame{};
            }
        }
    }

    void Strike()
    {
        // Dropping ended flashes here keeps the list from growing with every strike.
        std::erase_if(flashes, [](const Flash& f) { return !f.timer || !f.timer->IsActive(); });
        Pool::PoolsManager* pools = StageController::PoolsManager();
        Engine::Core::GameObject* particle = pools != nullptr ? pools->GetEntity(ParticlePoolName()) : nullptr;
        Enemy::EnemiesSpawner* spawner = StageController::EnemiesSpawner();
        Enemy::EnemyBehavior* target = spawner != nullptr ? spawner->GetRandomVisibleEnemy() : nullptr;
        Engine::Core::Vector2 at;
        if (target != nullptr) {
            // Read before the hit, because a kill may send the enemy back to its pool while the
            // flash and OnStruck still need the place.
            at = target->GetTransform()->Position().XY();
        } else {
            const Engine::Core::Vector3 player = Gameplay::PlayerBehavior::Player() != nullptr
                ? Gameplay::PlayerBehavior::Player()->GetTransform()->Position()
                : Engine::Core::Vector3{};
            at = player.XY() + MISS_OFFSET;
        }
        // Without a particle the strike loses only its flash; the hit, OnStruck and the sound go
        // ahead.
        if (particle != nullptr) {
            particle->GetTransform()->SetPosition({at.x, at.y, 0.0f});
        }
        if (target != nullptr) {
            AreaHit::Deal(*target, this->Level().damage, this->GetAbilityType());
        }
        // The hit may just have killed the target, so an override can't count on it being alive.
        OnStruck(at, target);
        if (particle != nullptr) {
            auto object = particle->SelfRef();
            // The timer holds a Ref and looks it up when it fires, so a flash destroyed meanwhile
            // is skipped.
            flashes.push_back({object, Easing::EasingManager::DoAfter(FLASH_SECONDS, [object] {
                                   if (Engine::Core::GameObject* flash = object.Get()) {
                                       flash->SetActive(false);
                                   }
                               })});
        }
        AreaHit::PlaySound(StrikeSoundHash());
    }

    void StopStriking()
    {
        if (routine) {
            this->StopRoutine(routine);
        }
        // An empty handle lets a later Init start the routine again.
        routine = {};
        for (Flash& flash : flashes) {
            // Read before the timer is stopped, which would lose the answer. A flash whose timer
            // has ended was already put away, and the pool may have lent it out again, so it must
            // not be switched off here.
            const bool running = flash.timer && flash.timer->IsActive();
            Easing::EasingExtensions::StopIfExists(flash.timer);
            if (Engine::Core::GameObject* object = flash.object.Get(); running && object != nullptr) {
                object->SetActive(false);
            }
        }
        flashes.clear();
        // Runs on Clear and again on OnDestroy, so an override must cope with having nothing left
        // to put away.
        PutAwayShots();
    }

    Engine::Routines::RoutineHandle routine;
    std::vector<Flash> flashes;
};

} // namespace Fernhollow::Abilities
