/*
 * Adds shooting to the walking enemy: Update checks range and cooldown, then either calls Attack
 * at once or sets an animation trigger and leaves Attack to the animation's event, which arrives
 * through RangedEnemyEventsHandler. Attack draws a volley size and starts a routine that launches
 * the shots one by one from a pool shared by projectile template name. The attack data must be
 * filled before Awake, which derives the range threshold and the pool from it.
 */
#include "game/gameplay/enemies/RangedEnemyBehavior.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/time/Clock.h"
#include "game/audio/IAudioManager.h"
#include "game/common/helpers/VectorExtensions.h"
#include "game/gameplay/player/PlayerBehavior.h"
#include "game/run/GameController.h"

namespace Fernhollow::Enemy {

using Engine::Core::Random;
using Engine::Core::Vector2;
using Extensions::VectorExtensions;

namespace {
float GameTime() { return static_cast<float>(Engine::Time::Clock::Now()); }
} // namespace

void RangedEnemyBehavior::Awake()
{
    EnemyBehavior::Awake();
    const std::string& name = attack.projectileTemplate.Name();
    // Only the first enemy of a projectile kind creates the pool, so its own volley maximum sets
    // the size: a maximum of 4 asks for 8. Later ones find the name taken.
    if (!attack.projectileTemplate.IsEmpty() && !projectilePools.contains(name)) {
        projectilePools.emplace(
            name, std::make_unique<ProjectilePool>(attack.projectileTemplate, 2 * attack.maxProjectilesPerAttack));
    }
    // Compared with a squared distance in Update: a setting of 5 gives 10, so the enemy fires when
    // closer than about 3.16 units.
    minDistanceToPlayerForAttackingSqr = 2.0f * attack.minDistanceToPlayerForAttacking;
}

void RangedEnemyBehavior::OnDestroy()
{
    // The first of them to go takes the shared pool with it; the others find none.
    if (auto it = projectilePools.find(attack.projectileTemplate.Name()); it != projectilePools.end()) {
        it->second->Destroy();
        projectilePools.erase(it);
    }
    EnemyBehavior::OnDestroy();
}

RangedEnemyBehavior::ProjectilePool* RangedEnemyBehavior::SharedPool(const std::string& templateName)
{
    const auto it = projectilePools.find(templateName);
    return it != projectilePools.end() ? it->second.get() : nullptr;
}

void RangedEnemyBehavior::Play()
{
    EnemyBehavior::Play();
    // Starts a full cooldown at spawn: played at second 20 with a cooldown of 3, the enemy can't
    // fire until after second 23.
    lastTimeAttacked = GameTime();
}

void RangedEnemyBehavior::Update()
{
    EnemyBehavior::Update();
    const Gameplay::PlayerBehavior* player = Gameplay::PlayerBehavior::Player();
    if (player == nullptr || !IsAlive()) {
        return;
    }
    const Vector2 d = player->CenterPosition() - Center();
    const float now = GameTime();
    if (d.SqrMagnitude() >= minDistanceToPlayerForAttackingSqr ||
        now <= lastTimeAttacked + attack.rangedAttackCooldown) {
        return;
    }
    // Without an animator the enemy falls back to firing directly, since no event would come to
    // call Attack.
    if (attack.useAttackAnimation && animator != nullptr) {
        animator->SetTrigger(RANGED_ATTACK_HASH);
        if (attack.changeSpeedDuringAttackAnimation) {
            SetSpeed(attack.speedDuringAttackAnimation);
        }
    } else {
        Attack();
    }
    // Stamped when the attack begins, so the animation and the volley itself run inside the
    // cooldown.
    lastTimeAttacked = now;
}

void RangedEnemyBehavior::RangedAttackEnded()
{
    if (attack.changeSpeedDuringAttackAnimation) {
        SetSpeed(speed);
    }
}

void RangedEnemyBehavior::Attack()
{
    // The animation's event can arrive after the enemy has died, so the check in Update is not
    // enough.
    if (!IsAlive()) {
        return;
    }
    // The + 1 lets the maximum itself be drawn: 1 and 3 give a volley of 1, 2 or 3.
    const int count = Random::Range(attack.minProjectilesPerAttack, attack.maxProjectilesPerAttack + 1);
    if (Audio::IAudioManager* audio = GameController::AudioManager()) {
        audio->PlaySound(ENEMY_SHOT_HASH);
    }
    StartRoutine(attack.attackType == AttackType::Circular ? CircularAttack(count) : AtPlayerAttack(count));
}

Vector2 RangedEnemyBehavior::DirectionToPlayer() const
{
    const Gameplay::PlayerBehavior* player = Gameplay::PlayerBehavior::Player();
    return player != nullptr ? VectorExtensions::DirectionTo(Center(), player->CenterPosition()) : Vector2{};
}

// Aims once, before the first shot, so a volley spread over time keeps its direction even if the
// player moves, while each shot leaves from the enemy's current centre. With no delay between
// projectiles the whole volley goes out in one step.
Engine::Routines::Routine RangedEnemyBehavior::AtPlayerAttack(int count)
{
    const Vector2 d = DirectionToPlayer();
    for (int i = 0; i < count; ++i) {
        const float spread = attack.projectileSpread;
        LaunchProjectile(VectorExtensions::Rotate(d, Random::Range(-spread, spread)));
        if (attack.timeBetweenProjectiles > 0.0f) {
            co_await Engine::Routines::Seconds{attack.timeBetweenProjectiles};
        }
    }
}

// Spaces the shots evenly, starting from the player's direction: 4 shots leave at 0, 90, 180 and
// 270 degrees from it, each shifted by its own random spread.
Engine::Routines::Routine RangedEnemyBehavior::CircularAttack(int count)
{
    const Vector2 d = DirectionToPlayer();
    const float step = 360.0f / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        const float spread = attack.projectileSpread;
        LaunchProjectile(VectorExtensions::Rotate(d, step * static_cast<float>(i) + Random::Range(-spread, spread)));
        if (attack.timeBetweenProjectiles > 0.0f) {
            co_await Engine::Routines::Seconds{attack.timeBetweenProjectiles};
        }
    }
}

void RangedEnemyBehavior::LaunchProjectile(Vector2 direction)
{
    ProjectilePool* pool = SharedPool(attack.projectileTemplate.Name());
    SimpleEnemyProjectileBehavior* projectile = pool != nullptr ? pool->GetEntity() : nullptr;
    // No pool, or none to spare: this shot is dropped and the volley goes on.
    if (projectile == nullptr) {
        return;
    }
    if (attack.overrideProjectileLifetime) {
        projectile->SetLifeTime(attack.projectileLifetime);
    }
    if (attack.overrideProjectileSpeed) {
        projectile->SetSpeed(attack.projectileSpeed);
    }
    // Projectiles are reused from a pool shared by several enemies, so the damage is written on
    // every launch.
    projectile->SetDamage(attack.projectileDamage);
    projectile->Init(Center(), direction);
}

void RangedEnemyEventsHandler::Awake()
{
    // Keeps a link the template has already set; otherwise climbs from this object towards the
    // root and stops at the first ranged enemy.
    for (Engine::Core::Transform* t = GetTransform(); t != nullptr && rangedEnemy == nullptr; t = t->Parent()) {
        rangedEnemy = t->GetGameObject()->GetComponent<RangedEnemyBehavior>();
    }
    auto self = SelfRef<RangedEnemyEventsHandler>();
    RegisterMessage("RangedAttackEvent", [self]() {
        if (RangedEnemyEventsHandler* handler = self.Get(); handler != nullptr && handler->rangedEnemy != nullptr) {
            handler->rangedEnemy->Attack();
        }
    });
    RegisterMessage("RangedAttackEndedEvent", [self]() {
        if (RangedEnemyEventsHandler* handler = self.Get(); handler != nullptr && handler->rangedEnemy != nullptr) {
            handler->rangedEnemy->RangedAttackEnded();
        }
    });
}

} // namespace Fernhollow::Enemy
