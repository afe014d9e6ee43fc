#pragma once

#include "engine/core/Transform.h"
#include "game/common/pools/PoolComponent.h"
#include "game/gameplay/field/AbstractFieldBehavior.h"
#include "game/gameplay/field/StageChunkBehavior.h"

#include <memory>
#include <vector>

namespace Fernhollow::Easing {
class IEasingCoroutine;
}

namespace Fernhollow::Field {

// The endless corridors: one line of ground chunks along the corridor, each
// with its two border pieces, grown at whichever end the view runs past and
// trimmed at an end that has left the view. The player walks freely along it
// but never past its walls. The corridor's centre line goes through the
// origin, where its first chunk lies; the two kinds differ only in the way it
// runs (and in where a boss arena rises).
class CorridorFieldBehavior : public AbstractFieldBehavior {
public:
    // Horizontal runs left and right (walls above and below); Vertical up and down.
    enum class Axis { Horizontal, Vertical };

    static constexpr int CHUNK_POOL_SIZE = 3;
    static constexpr int BORDER_POOL_SIZE = 4;
    static constexpr const char* TOP_POOL_NAME = "Field Top Border";
    static constexpr const char* BOTTOM_POOL_NAME = "Field Bottom Border";
    static constexpr const char* LEFT_POOL_NAME = "Field Left Border";
    static constexpr const char* RIGHT_POOL_NAME = "Field Right Border";
    // Spawn points beyond the view's ends along the corridor, as a share of its half extent.
    static constexpr float BORDER_SPAWN_FACTOR = 1.05f;
    // A fence stretched across the corridor reaches this far past its walls.
    static constexpr float FENCE_SPAN_FACTOR = 1.1f;

    explicit CorridorFieldBehavior(Axis axis);
    ~CorridorFieldBehavior() override;
    CorridorFieldBehavior(const CorridorFieldBehavior&) = delete;
    CorridorFieldBehavior& operator=(const CorridorFieldBehavior&) = delete;

    void Init(const StageFieldData& data, bool spawnProp) override;
    void Update() override;
    void Clear() override;
    bool ValidatePosition(Engine::Core::Vector2 position) const override;
    Engine::Core::Vector2 ClampPosition(Engine::Core::Vector2 position, float margin) const override;
    Engine::Core::Vector2 GetRandomPositionOnBorder() override;
    bool IsPointOutsideRight(Engine::Core::Vector2 point, float& distance) const override;
    bool IsPointOutsideLeft(Engine::Core::Vector2 point, float& distance) const override;
    bool IsPointOutsideTop(Engine::Core::Vector2 point, float& distance) const override;
    bool IsPointOutsideBottom(Engine::Core::Vector2 point, float& distance) const override;
    Engine::Core::Vector2 GetIntersectionPoint(Engine::Core::Vector2 start, Engine::Core::Vector2 end,
                                               Engine::Core::Vector2 offset) override;
    void RemovePropFromBossFence(const IBossFenceBehavior& fence) override;

    // Element 0 is the chunk at the corridor's forward end (right or top).
    const std::vector<StageChunkBehavior*>& Chunks() const { return chunks; }
    bool IsReady() const { return ready; }
    // The size of the corridor's chunks (that of its first chunk); zero without one.
    Engine::Core::Vector2 ChunkSize() const;
    // The centre of the first chunk: the corridor's walls are measured from it.
    Engine::Core::Vector2 FirstChunkPosition() const;
    const Pool::PoolComponent<Engine::Core::Transform>* SideAPool() const { return sideA.get(); }
    const Pool::PoolComponent<Engine::Core::Transform>* SideBPool() const { return sideB.get(); }

protected:
    static Engine::Core::Vector2 PlayerPosition();

private:
    // The coordinate across the corridor (y for a horizontal one), and a point with it replaced.
    float Across(Engine::Core::Vector2 v) const { return axis == Axis::Horizontal ? v.y : v.x; }
    Engine::Core::Vector2 WithAcross(Engine::Core::Vector2 v, float across) const;
    // Half the corridor's width across it.
    float HalfAcross() const { return Across(ChunkSize()) * 0.5f; }
    // Past the wall on the side `sign` (+1 above or right, -1 below or left)
    // that a corridor running `runs` has, with the distance beyond it; the
    // other kind has no end that way.
    bool OutsideWall(Axis runs, float value, float sign, float& distance) const;
    // One chunk size along the corridor towards its forward end.
    Engine::Core::Vector2 ForwardStep(Engine::Core::Vector2 size) const;
    bool FrontNeedsChunk(const StageChunkBehavior& front) const;
    bool BackNeedsChunk(const StageChunkBehavior& back) const;
    StageChunkBehavior* NewChunk(Engine::Core::Vector2 position, bool withProps);
    void AddBorders(StageChunkBehavior& chunk);

    Axis axis;
    std::vector<std::unique_ptr<Pool::PoolComponent<StageChunkBehavior>>> backgroundPools;
    // Above and below a horizontal corridor, left and right of a vertical one.
    std::unique_ptr<Pool::PoolComponent<Engine::Core::Transform>> sideA;
    std::unique_ptr<Pool::PoolComponent<Engine::Core::Transform>> sideB;
    Engine::Core::Vector2 sideAStep{};
    Engine::Core::Vector2 sideBStep{};
    std::vector<StageChunkBehavior*> chunks;
    bool ready = false;
    std::shared_ptr<Easing::IEasingCoroutine> readyTimer;
};

} // namespace Fernhollow::Field
