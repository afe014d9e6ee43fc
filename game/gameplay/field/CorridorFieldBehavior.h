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

// What the two endless corridors share: one line of ground chunks along the
// corridor, each with its two border pieces, grown at whichever end the view
// runs past and trimmed at an end that has left the view. The corridor's
// centre line goes through the origin, where its first chunk lies.
class CorridorFieldBehavior : public AbstractFieldBehavior {
public:
    static constexpr int CHUNK_POOL_SIZE = 3;
    static constexpr int BORDER_POOL_SIZE = 4;

    CorridorFieldBehavior() = default;
    ~CorridorFieldBehavior() override;
    CorridorFieldBehavior(const CorridorFieldBehavior&) = delete;
    CorridorFieldBehavior& operator=(const CorridorFieldBehavior&) = delete;

    void Init(const StageFieldData& data, bool spawnProp) override;
    void Update() override;
    void Clear() override;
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
    // The two border pieces beside each chunk: templates, pool names and the
    // offset of each from its chunk, in chunk sizes.
    struct Sides {
        const Pool::ObjectTemplate* a;
        const char* aName;
        Engine::Core::Vector2 aStep;
        const Pool::ObjectTemplate* b;
        const char* bName;
        Engine::Core::Vector2 bStep;
    };
    virtual Sides BorderSides() const = 0;
    // One chunk size along the corridor towards its forward end.
    virtual Engine::Core::Vector2 ForwardStep(Engine::Core::Vector2 size) const = 0;
    virtual bool FrontNeedsChunk(const StageChunkBehavior& front) const = 0;
    virtual bool BackNeedsChunk(const StageChunkBehavior& back) const = 0;
    // Where a corridor that lost every chunk starts again (under the player).
    virtual Engine::Core::Vector2 RestartPosition() const = 0;

    static Engine::Core::Vector2 PlayerPosition();
    // A coordinate across the corridor kept between its walls (`half` from
    // `middle`), `margin` inside them when the corridor is wide enough.
    static float ClampAcross(float value, float middle, float half, float margin);

private:
    StageChunkBehavior* NewChunk(Engine::Core::Vector2 position, bool withProps);
    void AddBorders(StageChunkBehavior& chunk);

    std::vector<std::unique_ptr<Pool::PoolComponent<StageChunkBehavior>>> backgroundPools;
    std::unique_ptr<Pool::PoolComponent<Engine::Core::Transform>> sideA;
    std::unique_ptr<Pool::PoolComponent<Engine::Core::Transform>> sideB;
    Engine::Core::Vector2 sideAStep{};
    Engine::Core::Vector2 sideBStep{};
    std::vector<StageChunkBehavior*> chunks;
    bool ready = false;
    std::shared_ptr<Easing::IEasingCoroutine> readyTimer;
};

} // namespace Fernhollow::Field
