#pragma once

#include "game/common/pools/ObjectTemplate.h"

#include <cstdint>

namespace Fernhollow::Enemy {

enum class AttackType : std::int32_t { AtPlayer = 0, Circular = 1 };

// How a ranged enemy kind shoots, as authored beside its other numbers; the
// template copies it onto the RangedEnemyBehavior.
struct RangedAttackData {
    AttackType attackType = AttackType::AtPlayer;
    std::int32_t minProjectilesPerAttack = 1;
    std::int32_t maxProjectilesPerAttack = 1;
    float timeBetweenProjectiles = 0.0f;
    float projectileDamage = 1.0f;
    float projectileSpread = 0.0f;
    bool overrideProjectileSpeed = false;
    float projectileSpeed = 1.0f;
    bool overrideProjectileLifetime = false;
    float projectileLifetime = 1.0f;
    Pool::ObjectTemplate projectileTemplate;
    float rangedAttackCooldown = 3.0f;
    bool useAttackAnimation = false;
    float minDistanceToPlayerForAttacking = 5.0f;
    bool changeSpeedDuringAttackAnimation = false;
    float speedDuringAttackAnimation = 1.0f;
};

} // namespace Fernhollow::Enemy
