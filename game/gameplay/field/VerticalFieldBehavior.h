#pragma once

#include "game/gameplay/field/CorridorFieldBehavior.h"

namespace Fernhollow::Field {

// An endless corridor running up and down: one column of chunks, one chunk
// wide, with border pieces left and right. Element 0 of the column is its
// top chunk.
class VerticalFieldBehavior : public CorridorFieldBehavior {
public:
    VerticalFieldBehavior() : CorridorFieldBehavior(Axis::Vertical) {}

    Engine::Core::Vector2 GetBossSpawnPosition(IBossFenceBehavior* fence, Engine::Core::Vector2 offset) override;
};

} // namespace Fernhollow::Field
