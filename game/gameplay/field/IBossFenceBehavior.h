#pragma once

#include "engine/core/Vector2.h"

namespace Fernhollow::Field {

// What the field manager needs of a boss arena fence. The fence components
// of the boss fights implement it on the root of their templates; the field
// manager creates one per boss kind, raises it around the centre the field
// chooses and asks it whether a point lies inside.
class IBossFenceBehavior {
public:
    virtual ~IBossFenceBehavior() = default;

    // Once, after the fence is built (inactive).
    virtual void Init() = 0;
    // Places the links around `center`; only where the field accepts them.
    virtual void SpawnFence(Engine::Core::Vector2 center) = 0;
    virtual void RemoveFence() = 0;
    // Inside the arena, kept `offset` away from its edge (per axis for rect fences).
    virtual bool ValidatePosition(Engine::Core::Vector2 position, Engine::Core::Vector2 offset) const = 0;
    virtual Engine::Core::Vector2 GetIntersectionPoint(Engine::Core::Vector2 start, Engine::Core::Vector2 end,
                                                       Engine::Core::Vector2 offset) const = 0;
    // A uniformly random point of the arena, `offset` away from its edge.
    virtual Engine::Core::Vector2 GetRandomPointInside(float offset) const = 0;
    virtual Engine::Core::Vector2 Center() const = 0;
};

} // namespace Fernhollow::Field
