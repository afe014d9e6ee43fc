#pragma once

#include "engine/core/Vector2.h"

namespace Fernhollow::Field {

// What the corridors and the arena need to know of a fence's shape to fit it
// into the field. A fence implements at most one of them next to
// IBossFenceBehavior; a fence with neither is placed as asked.

// A round arena.
class ICircleFence {
public:
    virtual ~ICircleFence() = default;
    virtual float Radius() const = 0;
    // Replaces the authored radius for the fight about to start.
    virtual void SetRadiusOverride(float radius) = 0;
};

// A rectangular arena.
class IRectFence {
public:
    virtual ~IRectFence() = default;
    virtual float Width() const = 0;
    virtual float Height() const = 0;
    // Replaces the authored size for the fight about to start.
    virtual void SetSizeOverride(float width, float height) = 0;
};

} // namespace Fernhollow::Field
