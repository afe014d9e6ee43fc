/*
 * Runs a repeating burst of pooled slashes around the player. SetAbilityLevel makes the pools and
 * starts BurstRoutine, which calls SlashOnce for each slash and then waits out the rest of the
 * cooldown. SlashOnce places a slash, lists it with its onFinished subscription, and hands the
 * same centre and angle to OnSlash so that a derived weapon can add to it. A derived class fills
 * slashTemplate before the first SetAbilityLevel and may extend the pool and put-away hooks, which
 * are called from the matching steps here.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/routines/Routine.h"
#include "game/abilities/AbilityBehavior.h"
#include "game/abilities/weapons/SwordSlashBehavior.h"
#include "game/audio/IAudioManager.h"
#include "game/common/pools/ObjectTemplate.h"
#include "game/common/pools/PoolComponent.h"
#include "game/gameplay/player/PlayerBehavior.h"
#include "game/run/GameController.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Fernhollow::Abilities {

// The sword's way of fighting, shared with the sacred blade: every cooldown a
// burst of short slashes around the character, turned from where he looks by
// the authored slash directions. K has abilityCooldown, slashesCount, damage,
// slashSize and timeBetweenSlashes.
template <class T, class K>
class SlashWeaponAbilityBehavior : public AbilityBehavior<T, K> {
public:
    // Authored: the slash (its root carries a SwordSlashBehavior) and, per
    // slash of a burst, a transform whose local rotation turns that slash
    // away from the look direction.
    Pool::ObjectTemplate slashTemplate;
    // Not owned here: the transforms belong to child objects of the ability. SlashOnce copes with
    // an empty list and with null entries by using the bare look direction.
    std::vector<Engine::Core::Transform*> shashDirections;

    // Turns of the slashes of a burst from the look direction, in degrees:
    // front, back, then the sides and the diagonals.
    static constexpr float SLASH_DIRECTIONS[] = {0.0f, 180.0f, 90.0f, -90.0f, 45.0f, -135.0f, -45.0f, 135.0f};

    // The level's cooldown times the player's cooldown multiplier.
    float AbilityCooldown() const { return this->Level().abilityCooldown * CooldownMultiplier(); }

    // Pools exist before the routine starts, and the old burst is stopped before its slashes are
    // put away, so none is added in between. A level change always begins a new burst from slash
    // 0.
    void SetAbilityLevel(int level) override
    {
        AbilityBehavior<T, K>::SetAbilityLevel(level);
        if (!slashPool) {
            slashPool = std::make_unique<Pool::PoolComponent<SwordSlashBehavior>>(SlashPoolName(), slashTemplate,
                                                                                  SlashPoolSize());
        }
        CreatePools();
        StopBurst();
        PutAway();
        burst = this->StartRoutine(BurstRoutine());
    }

    // Order matters: no new slashes, then the live ones put away, then the pools they came from
    // destroyed.
    void Clear() override
    {
        StopBurst();
        PutAway();
        DestroyPools();
        AbilityBehavior<T, K>::Clear();
    }

    std::vector<SwordSlashBehavior*> Slashes() const
    {
        std::vector<SwordSlashBehavior*> live;
        for (const Slash& slash : slashes) {
            if (SwordSlashBehavior* s = slash.slash.Get()) {
                live.push_back(s);
            }
        }
        return live;
    }
    const Pool::PoolComponent<SwordSlashBehavior>* SlashPool() const { return slashPool.get(); }

protected:
    virtual std::string SlashPoolName() const = 0;
    virtual int SlashPoolSize() const = 0;
    virtual std::int32_t AttackSoundHash() const = 0;
    // Extra pools and per-slash extras of an evolved weapon.
    virtual void CreatePools() {}
    // Called once per slash with the player's centre and the final world angle in degrees, even
    // when the slash pool had nothing to give.
    virtual void OnSlash(Engine::Core::Vector2 center, float angle) { (void)center, (void)angle; }
    virtual void PutAwayExtras() {}
    // An override has to call this one as well, or the slash pool stays behind after Clear.
    virtual void DestroyPools()
    {
        if (slashPool) {
            slashPool->Destroy();
            slashPool.reset();
        }
    }

    // One child of the ability's object per entry of SLASH_DIRECTIONS, turned
    // by it, listed in shashDirections.
    void AddSlashDirections()
    {
        int i = 0;
        for (float angle : SLASH_DIRECTIONS) {
            auto* direction = Engine::Core::GameObject::Create("Slash Direction " + std::to_string(i++),
                                                               this->GetGameObject()->GetScene());
            // The local rotation holds just the table's angle. SlashOnce reads it back as a local
            // value, so turning the ability's own object does not change the pattern.
            direction->GetTransform()->SetParent(this->GetTransform(), false);
            direction->GetTransform()->SetLocalRotation(angle);
            shashDirections.push_back(direction->GetTransform());
        }
    }

    static float CooldownMultiplier()
    {
        const auto* player = Gameplay::PlayerBehavior::Player();
        return player != nullptr ? player->CooldownMultiplier() : 1.0f;
    }

    // Stops the burst and cuts the slash handlers, which capture this. Handlers of a derived class
    // are its own to cut in its override.
    void OnDestroy() override
    {
        StopBurst();
        UnsubscribeSlashes();
        AbilityBehavior<T, K>::OnDestroy();
    }

private:
    // The Ref turns null if the slash is destroyed while listed, so readers check it before use.
    struct Slash {
        Engine::Core::Ref<SwordSlashBehavior> slash;
        Engine::Core::EventToken token = 0;
    };

    Engine::Routines::Routine BurstRoutine()
    {
        while (true) {
            const K& level = this->Level();
            // The count is copied, so it stays the same for the whole burst and for the pause
            // worked out after it, while the waits read Level() and the player's multiplier
            // afresh.
            const int count = level.slashesCount;
            for (int i = 0; i < count; ++i) {
                SlashOnce(i);
                co_await Engine::Routines::Seconds{this->Level().timeBetweenSlashes * CooldownMultiplier()};
            }
            const K& now = this->Level();
            // A gap also follows the last slash, so the whole count of gaps is taken off the
            // cooldown. With a cooldown of 1.5 and 3 slashes 0.2 apart, 0.6 has passed and 0.9
            // remains, making 1.5 from one burst to the next. The multiplier scales both parts
            // alike.
            co_await Engine::Routines::Seconds{
                (now.abilityCooldown - now.timeBetweenSlashes * static_cast<float>(count)) * CooldownMultiplier()};
        }
    }

    void SlashOnce(int index)
    {
        const Engine::Core::Vector2 look = LookDirection();
        float angle = Engine::Core::Mathf::AngleDeg(look.x, look.y);
        if (!shashDirections.empty()) {
            // The index wraps round, so bursts longer than the list repeat the pattern: with 8
            // directions, index 9 uses entry 1 and cuts 180 degrees from the look direction.
            const auto entry = static_cast<std::size_t>(index) % shashDirections.size();
            if (shashDirections[entry] != nullptr) {
                angle += shashDirections[entry]->LocalRotation();
            }
        }
        const Engine::Core::Vector2 center = Gameplay::PlayerBehavior::CenterPosition();
        if (slashPool) {
            if (SwordSlashBehavior* slash = slashPool->GetEntity()) {
                // The pool can hand out a slash that is still listed; dropping the old entry first
                // avoids a second handler for it.
                ForgetSlash(slash);
                slash->GetTransform()->SetPosition({center.x, center.y, 0.0f});
                slash->GetTransform()->SetRotation(angle);
                slash->KickBack = false;
                slash->DamageMultiplier = this->Level().damage;
                slash->Source = this->GetAbilityType();
                // Has to precede Init, which works out the scale from the slash's size.
                slash->SetSize(this->Level().slashSize);
                slash->Init();
                Slash entry;
                entry.slash = slash->template SelfRef<SwordSlashBehavior>();
                entry.token = slash->onFinished.Subscribe([this](SwordSlashBehavior* s) { ForgetSlash(s); });
                slashes.push_back(entry);
            }
        }
        OnSlash(center, angle);
        if (Audio::IAudioManager* audio = GameController::AudioManager()) {
            audio->PlaySound(AttackSoundHash(), 1.0f, 1.0f);
        }
    }

    // Without a player the slash faces right.
    static Engine::Core::Vector2 LookDirection()
    {
        const auto* player = Gameplay::PlayerBehavior::Player();
        return player != nullptr ? player->LookDirection() : Engine::Core::Vector2::Right();
    }

    void ForgetSlash(SwordSlashBehavior* slash)
    {
        // Ends the subscription before erasing the entry that holds its token, and does nothing
        // when the slash is not listed.
        for (auto it = slashes.begin(); it != slashes.end(); ++it) {
            if (it->slash.Get() == slash) {
                slash->onFinished.Unsubscribe(it->token);
                slashes.erase(it);
                return;
            }
        }
    }

    void StopBurst()
    {
        if (burst) {
            this->StopRoutine(burst);
        }
        // Leaves an empty handle, so stopping twice does no harm.
        burst = {};
    }

    void UnsubscribeSlashes()
    {
        for (const Slash& slash : slashes) {
            if (SwordSlashBehavior* s = slash.slash.Get()) {
                s->onFinished.Unsubscribe(slash.token);
            }
        }
    }

    void PutAway()
    {
        // With the handlers gone, nothing can erase from slashes during the loop. Derived extras
        // are put away last, through the hook.
        UnsubscribeSlashes();
        for (const Slash& slash : slashes) {
            if (SwordSlashBehavior* s = slash.slash.Get(); s != nullptr && s->GetGameObject()->ActiveSelf()) {
                s->Disable();
            }
        }
        slashes.clear();
        PutAwayExtras();
    }

    std::unique_ptr<Pool::PoolComponent<SwordSlashBehavior>> slashPool;
    std::vector<Slash> slashes;
    Engine::Routines::RoutineHandle burst;
};

} // namespace Fernhollow::Abilities
