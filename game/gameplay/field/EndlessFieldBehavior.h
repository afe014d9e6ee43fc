#pragma once

#include "game/common/pools/PoolComponent.h"
#include "game/gameplay/field/AbstractFieldBehavior.h"
#include "game/gameplay/field/StageChunkBehavior.h"

#include <memory>
#include <vector>

namespace Fernhollow::Easing {
class IEasingCoroutine;
}

namespace Fernhollow::Field {

// Ground without end: a rectangular grid of chunks kept under the camera.
// A row or column is added on any side where the view runs past the grid and
// removed once it has left the view, so walking one way recycles the same
// few pooled chunks. Nothing limits where anything may stand.
class EndlessFieldBehavior : public AbstractFieldBehavior {
public:
    static constexpr int CHUNK_POOL_SIZE = 6;

    EndlessFieldBehavior() = default;
    ~EndlessFieldBehavior() override;
    EndlessFieldBehavior(const EndlessFieldBehavior&) = delete;
    EndlessFieldBehavior& operator=(const EndlessFieldBehavior&) = delete;

    void Init(const StageFieldData& data, bool spawnProp) override;
    void Update() override;
    void Clear() override;

    bool ValidatePosition(Engine::Core::Vector2 position) const override;
    Engine::Core::Vector2 GetBossSpawnPosition(IBossFenceBehavior* fence, Engine::Core::Vector2 offset) override;
    Engine::Core::Vector2 GetRandomPositionOnBorder() override;
    Engine::Core::Vector2 GetIntersectionPoint(Engine::Core::Vector2 start, Engine::Core::Vector2 end,
                                               Engine::Core::Vector2 offset) override;
    bool IsPointOutsideRight(Engine::Core::Vector2 point, float& distance) const override;
    bool IsPointOutsideLeft(Engine::Core::Vector2 point, float& distance) const override;
    bool IsPointOutsideTop(Engine::Core::Vector2 point, float& distance) const override;
    bool IsPointOutsideBottom(Engine::Core::Vector2 point, float& distance) const override;
    void RemovePropFromBossFence(const IBossFenceBehavior& fence) override;

    // Row 0 is the top row; element 0 of a row is its leftmost chunk.
    const std::vector<std::vector<StageChunkBehavior*>>& Chunks() const { return chunks; }
    std::size_t ChunkCount() const;
    bool IsReady() const { return ready; }
    const std::vector<std::unique_ptr<Pool::PoolComponent<StageChunkBehavior>>>& ChunkPools() const { return pools; }

private:
    StageChunkBehavior* NewChunk(Engine::Core::Vector3 position);
    void RemoveInvisibleChunks();
    void CheckForNewChunks();
    void CheckEmptyField();
    static void ClearRow(std::vector<StageChunkBehavior*>& row);

    std::vector<std::unique_ptr<Pool::PoolComponent<StageChunkBehavior>>> pools;
    std::vector<std::vector<StageChunkBehavior*>> chunks;
    bool ready = false;
    std::shared_ptr<Easing::IEasingCoroutine> readyTimer;
};

} // namespace Fernhollow::Field
