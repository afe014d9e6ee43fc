#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/TriggerListener2D.h"
#include "engine/time/Clock.h"
#include "game/abilities/AbilityBehavior.h"
#include "game/abilities/area/AreaHit.h"
#include "game/gameplay/enemies/EnemyBehavior.h"
#include "game/gameplay/player/PlayerBehavior.h"

#include <cstdint>
#include <vector>

namespace Fernhollow::Abilities {

// A circle around the character that hurts every enemy inside it on entry and
// then once per damage cooldown, shared by the guardian eye and the time
// gazer. K has fieldRadius, damage and damageCooldown.
template <class T, class K>
class DamagingCircleAbilityBehavior : public AbilityBehavior<T, K>, public Engine::Physics2D::TriggerListener2D {
public:
    static constexpr float SOUND_INTERVAL = 5.0f;

    // Authored: the trigger and the circle's graphic (drawn at unit diameter).
    Engine::Physics2D::CircleCollider2D* abilityCollider = nullptr;
    Engine::Core::Transform* visuals = nullptr;

    // The enemies inside, each with the game time of its last hit.
    std::size_t EnemiesInside() const { return enemies.size(); }
    bool IsInside(const Enemy::EnemyBehavior* enemy) const { return Find(enemy) != enemies.end(); }

    void Clear() override
    {
        for (const Inside& inside : enemies) {
            if (Enemy::EnemyBehavior* enemy = inside.enemy.Get()) {
                OnEnemyLeft(*enemy);
            }
        }
        enemies.clear();
        AbilityBehavior<T, K>::Clear();
    }

protected:
    struct Inside {
        Engine::Core::Ref<Enemy::EnemyBehavior> enemy;
        double lastHit = 0.0;
    };

    virtual std::int32_t SoundHash() const = 0;
    // The guardian eye sounds in its damage pass, the time gazer in its late pass.
    virtual bool SoundsInLatePass() const = 0;
    virtual void OnEnemyEntered(Enemy::EnemyBehavior& enemy) { (void)enemy; }
    virtual void OnEnemyLeft(Enemy::EnemyBehavior& enemy) { (void)enemy; }

    void Update() override
    {
        if (!this->Data()) {
            return;
        }
        const double now = Engine::Time::Clock::Now();
        const auto* player = Gameplay::PlayerBehavior::Player();
        const float cooldown = this->Level().damageCooldown * (player != nullptr ? player->CooldownMultiplier() : 1.0f);
        // Over a copy: a kill may reach back into the list.
        std::vector<Engine::Core::Ref<Enemy::EnemyBehavior>> due;
        for (auto it = enemies.begin(); it != enemies.end();) {
            Enemy::EnemyBehavior* enemy = it->enemy.Get();
            // A dead enemy goes back to its pool without always telling the trigger.
            if (enemy == nullptr || !enemy->IsAlive() || !enemy->GetGameObject()->ActiveInHierarchy()) {
                if (enemy != nullptr) {
                    OnEnemyLeft(*enemy);
                }
                it = enemies.erase(it);
                continue;
            }
            if (now - it->lastHit > cooldown) {
                it->lastHit = now;
                due.push_back(it->enemy);
            }
            ++it;
        }
        for (const auto& ref : due) {
            if (Enemy::EnemyBehavior* enemy = ref.Get()) {
                AreaHit::Deal(*enemy, this->Level().damage, this->GetAbilityType());
            }
        }
        if (!SoundsInLatePass()) {
            TrySound(now);
        }
    }

    void LateUpdate() override
    {
        if (!this->Data()) {
            return;
        }
        const auto* player = Gameplay::PlayerBehavior::Player();
        const float size = player != nullptr ? player->SizeMultiplier() : 1.0f;
        const Engine::Core::Vector2 center = Gameplay::PlayerBehavior::CenterPosition();
        this->GetTransform()->SetPosition({center.x, center.y, 0.0f});
        const float radius = this->Level().fieldRadius * size;
        if (visuals != nullptr) {
            visuals->SetLocalScale({2.0f * radius, 2.0f * radius, 0.0f});
        }
        if (abilityCollider != nullptr) {
            abilityCollider->SetRadius(radius);
        }
        if (SoundsInLatePass()) {
            TrySound(Engine::Time::Clock::Now());
        }
    }

    void OnTriggerEnter2D(Engine::Physics2D::Collider2D& other) override
    {
        auto* enemy = other.GetGameObject()->GetComponent<Enemy::EnemyBehavior>();
        if (enemy == nullptr || !this->Data() || IsInside(enemy) || !enemy->IsAlive()) {
            return;
        }
        enemies.push_back({enemy->template SelfRef<Enemy::EnemyBehavior>(), Engine::Time::Clock::Now()});
        AreaHit::Deal(*enemy, this->Level().damage, this->GetAbilityType());
        if (enemy->IsAlive()) {
            OnEnemyEntered(*enemy);
        }
    }

    void OnTriggerExit2D(Engine::Physics2D::Collider2D& other) override
    {
        auto* enemy = other.GetGameObject()->GetComponent<Enemy::EnemyBehavior>();
        if (enemy == nullptr) {
            return;
        }
        const auto it = Find(enemy);
        if (it != enemies.end()) {
            enemies.erase(it);
            OnEnemyLeft(*enemy);
        }
    }

private:
    typename std::vector<Inside>::const_iterator Find(const Enemy::EnemyBehavior* enemy) const
    {
        for (auto it = enemies.begin(); it != enemies.end(); ++it) {
            if (it->enemy.Get() == enemy) {
                return it;
            }
        }
        return enemies.end();
    }

    void TrySound(double now)
    {
        if (now - lastTimeSound > SOUND_INTERVAL) {
            lastTimeSound = now;
            AreaHit::PlaySound(SoundHash());
        }
    }

    // A list, not a map: a crowd inside is a few dozen, and order keeps runs repeatable.
    std::vector<Inside> enemies;
    double lastTimeSound = -100.0;
};

} // namespace Fernhollow::Abilities
