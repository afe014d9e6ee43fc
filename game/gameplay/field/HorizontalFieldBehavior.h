#pragma once

#include "game/gameplay/field/CorridorFieldBehavior.h"

namespace Fernhollow::Field {

// An endless corridor running left and right: one row of chunks, one chunk
// high, with border pieces above and below. The player walks freely along
// it but never past its top or bottom wall. Element 0 of the row is its
// rightmost chunk.
class HorizontalFieldBehavior : public CorridorFieldBehavior {
public:
    static constexpr const char* TOP_POOL_NAME = "Field Top Border";
    static constexpr const char* BOTTOM_POOL_NAME = "Field Bottom Border";
    // Spawn points beyond the view's side, as a share of its half width.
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
