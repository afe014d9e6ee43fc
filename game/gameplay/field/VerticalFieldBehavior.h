#pragma once

#include "game/gameplay/field/CorridorFieldBehavior.h"

namespace Fernhollow::Field {

// An endless corridor running up and down: one column of chunks, one chunk
// wide, with border pieces left and right. Element 0 of the column is its
// top chunk.
class VerticalFieldBehavior : public CorridorFieldBehavior {
public:
    static constexpr const char* LEFT_POOL_NAME = "Field Left Border";
    static constexpr const char* RIGHT_POOL_NAME = "Field Right Border";
    // Spawn points beyond the view's top or bottom, as a share of its half height.
    static constexpr float BORDER_SPAWN_FACTOR = 1.05f;
    // A fence stretched across the corridor reaches this far past its walls.
    static constexpr float FENCE_SPAN_FACTOR = 1.1f;

    bool ValidatePosition(Engine::Core::Vector2 position) const override;
    Engine::Core::Vector2 ClampPosition(Engine::Core::Vector2 position, float margin) const override;
    Engine::Core::Vector2 GetBossSpawnPosition(IBossFenceBehavior* fence, Engine::Core::Vector2 offset) override;
    Engine::Core::Vector2 GetRandomPositionOnBorder() override;
    bool IsPointOutsideRight(Engine::Core::Vector2 point, float& distance) const override;
    bool IsPointOutsideLeft(Engine::Core::Vector2 point, float& distance) const override;
    bool IsPointOutsideTop(Engine::Core::Vector2 point, float& distance) const override;
    bool IsPointOutsideBottom(Engine::Core::Vector2 point, float& distance) const override;

protected:
    Sides BorderSides() const override;
    Engine::Core::Vector2 ForwardStep(Engine::Core::Vector2 size) const override;
    bool FrontNeedsChunk(const StageChunkBehavior& front) const override;
    bool BackNeedsChunk(const StageChunkBehavior& back) const override;
    Engine::Core::Vector2 RestartPosition() const override;
};

} // namespace Fernhollow::Field
