#pragma once

#include "game/gameplay/field/CorridorFieldBehavior.h"

namespace Fernhollow::Field {

// An endless corridor running left and right: one row of chunks, one chunk
// high, with border pieces above and below. Element 0 of the row is its
// rightmost chunk.
class HorizontalFieldBehavior : public CorridorFieldBehavior {
public:
    HorizontalFieldBehavior() : CorridorFieldBehavior(Axis::Horizontal) {}

    Engine::Core::Vector2 GetBossSpawnPosition(IBossFenceBehavior* fence, Engine::Core::Vector2 offset) override;
};

} // namespace Fernhollow::Field
