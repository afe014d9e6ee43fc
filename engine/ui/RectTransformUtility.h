#pragma once

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Insets.h"

namespace Engine::Render {
class Camera;
}

namespace Engine::UI {

class RectTransform;

// Conversions between screen pixels (origin bottom-left, y up, as pointer
// positions are) and UI rectangles. `camera` is the canvas' event camera:
// null for overlay canvases, whose world space is the screen itself.
class RectTransformUtility {
public:
    static Core::Vector2 WorldToScreenPoint(const Render::Camera* camera, Core::Vector3 world);
    static Core::Vector3 ScreenToWorldPoint(const Render::Camera* camera, Core::Vector2 screen);

    // The screen point in the rectangle's local space (origin at its pivot).
    // False when the rectangle is degenerate (zero scale) and has no local space.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Core::Vector2 screen,
                                                   const Render::Camera* camera, Core::Vector2& local);
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Core::Vector2 screen,
                                                   const Render::Camera* camera, Core::Vector3& world);
    // Inside the rectangle shrunk by `padding`; edges count as inside.
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Core::Vector2 screen,
                                             const Render::Camera* camera, const Insets& padding = {});
    // Screen-space bounding box of the rectangle's world corners.
    static Core::Rect ScreenRect(const RectTransform& rect, const Render::Camera* camera);
};

} // namespace Engine::UI
