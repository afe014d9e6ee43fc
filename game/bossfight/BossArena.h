#pragma once

#include "engine/core/Vector2.h"

#include <cstdint>

namespace Fernhollow::Field {
class IBossFenceBehavior;
}
namespace Fernhollow::Enemy {
class WarningCircleBehavior;
}

namespace Fernhollow::Bossfight {

// What every boss asks of the fight around it, through the stage's registries.
class BossArena {
public:
    static float GameTime();
    // The fence of the fight in progress, or none.
    static const Field::IBossFenceBehavior* Fence();
    // A point of the arena `offset` inside its edge; around `fallback` without a fence.
    static Engine::Core::Vector2 RandomPointInside(float offset, Engine::Core::Vector2 fallback);
    // The field (and the fence, with the margin) accepts the point.
    static bool Accepts(Engine::Core::Vector2 point, Engine::Core::Vector2 margin);
    // Where the player stands (its transform); (0, 0) without one.
    static Engine::Core::Vector2 PlayerPosition();
    // A marker from the "Warning Circle" pool placed at the point, or none.
    static Enemy::WarningCircleBehavior* TakeWarningCircle(Engine::Core::Vector2 point);
    // The stage's enemy damage multiplier.
    static float DamageMultiplier();
    // A sound by its name hash (the bosses keep theirs in …_HASH constants).
    static void PlaySound(std::int32_t hash);
};

} // namespace Fernhollow::Bossfight
