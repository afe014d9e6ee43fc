/*
 * Computes a mask's axis-aligned world rectangle by passing the four corners of its local box
 * through the transform and enclosing the results.
 */
#include "engine/render/SpriteMask.h"

#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"

#include <algorithm>

namespace Engine::Render {

Core::Rect SpriteMask::WorldRect() const
{
    const Core::Rect local =
        sprite != nullptr ? sprite->LocalBounds() : Core::Rect{-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    const Core::Transform* t = GetTransform();
    if (t == nullptr) {
        return local;
    }
    const Core::Vector3 p[4] = {
        t->TransformPoint({local.XMin(), local.YMin(), 0}), t->TransformPoint({local.XMax(), local.YMin(), 0}),
        t->TransformPoint({local.XMax(), local.YMax(), 0}), t->TransformPoint({local.XMin(), local.YMax(), 0})};
    // Starting from a real corner keeps the origin out of the box. Rotation enlarges it: a 1x1
    // mask turned 45 degrees yields about 1.41x1.41.
    float xmin = p[0].x, xmax = p[0].x, ymin = p[0].y, ymax = p[0].y;
    for (const auto& q : p) {
        xmin = std::min(xmin, q.x);
        xmax = std::max(xmax, q.x);
        ymin = std::min(ymin, q.y);
        ymax = std::max(ymax, q.y);
    }
    return Core::Rect::MinMax(xmin, ymin, xmax, ymax);
}

} // namespace Engine::Render
