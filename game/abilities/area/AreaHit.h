#pragma once

#include "game/abilities/AbilityType.h"

#include "engine/core/Vector2.h"

#include <cstdint>

namespace Fernhollow::Enemy {
class EnemyBehavior;
}

namespace Fernhollow::Abilities {

// What the area, strike and mine abilities share: their direct hits and
// their fixed sounds.
class AreaHit {
public:
    // The enemy takes `multiplier` × the player's current damage, on the one
    // damage path of every ability hit, so the run counts it for `source`.
    static void Deal(Enemy::EnemyBehavior& enemy, float multiplier, AbilityType source);
    // Every living enemy within `radius` of `center` but `spared` (may be null).
    static void DealInRadius(Engine::Core::Vector2 center, float radius, float multiplier, AbilityType source,
                             const Enemy::EnemyBehavior* spared = nullptr);
    // At volume 1, pitch 1, through the audio manager.
    static void PlaySound(std::int32_t hash);
};

} // namespace Fernhollow::Abilities
