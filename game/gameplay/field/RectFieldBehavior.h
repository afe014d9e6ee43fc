/*
 * Declares a field whose walls are read from one chunk on each call instead of being stored as
 * numbers. Init creates the ground and its surrounding pieces, and the queries work from them
 * until Clear. Clear has to run before the object is dropped, because the defaulted destructor
 * does not call it.
 */
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/gameplay/field/AbstractFieldBehavior.h"

#include <vector>

namespace Fernhollow::Field {

class StageChunkBehavior;

// A single walled arena: one chunk at the origin inside a 3 x 3 block of
// border and corner pieces. Nothing grows or moves after Init; everything
// that stands on the field stays on the chunk's rectangle.
class RectFieldBehavior : public AbstractFieldBehavior {
public:
    RectFieldBehavior() = default;
    ~RectFieldBehavior() override;
    // A copy would refer to the same scene objects, and clearing one would pull the arena from
    // under the other.
    RectFieldBehavior(const RectFieldBehavior&) = delete;
    RectFieldBehavior& operator=(const RectFieldBehavior&) = delete;

    void Init(const StageFieldData& data, bool spawnProp) override;
    void Update() override {}
    void Clear() override;

    bool ValidatePosition(Engine::Core::Vector2 position) const override;
    Engine::Core::Vector2 ClampPosition(Engine::Core::Vector2 position, float margin) const override;
    Engine::Core::Vector2 GetBossSpawnPosition(IBossFenceBehavior* fence, Engine::Core::Vector2 offset) override;
    Engine::Core::Vector2 GetRandomPositionOnBorder() override;
    Engine::Core::Vector2 GetIntersectionPoint(Engine::Core::Vector2 start, Engine::Core::Vector2 end,
                                               Engine::Core::Vector2 offset) override;
    bool IsPointOutsideRight(Engine::Core::Vector2 point, float& distance) const override;
    bool IsPointOutsideLeft(Engine::Core::Vector2 point, float& distance) const override;
    bool IsPointOutsideTop(Engine::Core::Vector2 point, float& distance) const override;
    bool IsPointOutsideBottom(Engine::Core::Vector2 point, float& distance) const override;
    void RemovePropFromBossFence(const IBossFenceBehavior& fence) override;

    // Null before Init, after Clear, and when the ground template built no chunk.
    StageChunkBehavior* Chunk() const;
    std::vector<Engine::Core::Transform*> Borders() const;

private:
    // Size and Center are both zero while there is no chunk.
    Engine::Core::Vector2 Size() const;
    Engine::Core::Vector2 Center() const;

    Engine::Core::Ref<StageChunkBehavior> chunk;
    // Holds only the pieces that were really built; empty templates leave no entry.
    std::vector<Engine::Core::Ref<Engine::Core::Transform>> borders;
};

} // namespace Fernhollow::Field
