/*
 * Works out the screen area a mask leaves visible and tests pointer positions against it.
 * ScreenClipRect shrinks the local rectangle by the padding, projects its four corners and takes
 * their bounds; the raycast test calls it afresh each time, so it follows the current layout.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>

namespace Engine::UI {

RectTransform* RectMask2D::GetRectTransform() const { return dynamic_cast<RectTransform*>(GetTransform()); }

Core::Rect RectMask2D::ScreenClipRect() const
{
    const RectTransform* rect = GetRectTransform();
    if (!rect) {
        return {};
    }
    const Canvas* canvas = Canvas::Of(GetGameObject());
    const Core::Rect local = padding.Shrink(rect->GetRect());
    // The bounds start inside out, so the first corner replaces all four values.
    float xmin = 1e30f, ymin = 1e30f, xmax = -1e30f, ymax = -1e30f;
    const Core::Vector2 corners[4] = {{local.XMin(), local.YMin()},
                                      {local.XMin(), local.YMax()},
                                      {local.XMax(), local.YMax()},
                                      {local.XMax(), local.YMin()}};
    for (const Core::Vector2& c : corners) {
        const Core::Vector3 world = rect->TransformPoint(Core::Vector3{c.x, c.y, 0.0f});
        // Without a canvas, world x and y are taken as screen pixels.
        const Core::Vector2 s = canvas ? canvas->WorldToScreenPoint(world) : Core::Vector2{world.x, world.y};
        xmin = std::min(xmin, s.x);
        ymin = std::min(ymin, s.y);
        xmax = std::max(xmax, s.x);
        ymax = std::max(ymax, s.y);
    }
    return Core::Rect::MinMax(xmin, ymin, xmax, ymax);
}

// Points exactly on an edge count as inside.
bool RectMask2D::IsRaycastLocationValid(Core::Vector2 p) const
{
    const Core::Rect r = ScreenClipRect();
    return p.x >= r.XMin() && p.x <= r.XMax() && p.y >= r.YMin() && p.y <= r.YMax();
}

} // namespace Engine::UI
