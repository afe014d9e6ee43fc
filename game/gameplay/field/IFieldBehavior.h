#pragma once

#include "engine/core/Vector2.h"

namespace Fernhollow::Field {

class IBossFenceBehavior;
class StageFieldData;

// One kind of playing field (endless plane, corridors, arena): builds and
// recycles its chunks and answers where things may stand.
class IFieldBehavior {
public:
    virtual ~IFieldBehavior() = default;

    virtual void Init(const StageFieldData& stageFieldData, bool spawnProp) = 0;
    // Once per frame, from the field manager.
    virtual void Update() = 0;
    virtual void Clear() = 0;
    virtual bool ValidatePosition(Engine::Core::Vector2 position) const = 0;
    // The nearest point the field accepts, `margin` inside its walls where it
    // has room (the middle where it has not). Open ground keeps every point.
    virtual Engine::Core::Vector2 ClampPosition(Engine::Core::Vector2 position, float margin) const
    {
        (void)margin;
        return position;
    }
    // The arena centre for a fence raised `offset` from the player; the field
    // may resize the fence to fit. `fence` may be null.
    virtual Engine::Core::Vector2 GetBossSpawnPosition(IBossFenceBehavior* fence, Engine::Core::Vector2 offset) = 0;
    virtual Engine::Core::Vector2 GetRandomPositionOnBorder() = 0;
    virtual Engine::Core::Vector2 GetIntersectionPoint(Engine::Core::Vector2 start, Engine::Core::Vector2 end,
                                                       Engine::Core::Vector2 offset) = 0;
    // Strictly beyond that edge of the field; distance is how far (0 when not).
    virtual bool IsPointOutsideRight(Engine::Core::Vector2 point, float& distance) const = 0;
    virtual bool IsPointOutsideLeft(Engine::Core::Vector2 point, float& distance) const = 0;
    virtual bool IsPointOutsideTop(Engine::Core::Vector2 point, float& distance) const = 0;
    virtual bool IsPointOutsideBottom(Engine::Core::Vector2 point, float& distance) const = 0;
    virtual void RemovePropFromBossFence(const IBossFenceBehavior& fence) = 0;
};

} // namespace Fernhollow::Field
