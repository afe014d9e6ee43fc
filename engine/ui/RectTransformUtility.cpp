/*
 * Maps points between pointer pixels, world space and a rectangle's local space. The world and
 * screen conversions are the base, and the local, containment and bounding-box queries build on
 * them. With a camera, a conversion goes through a view sized to the UI screen and flips y;
 * without one, world x and y already are screen pixels.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/render/Camera.h"
#include "engine/render/CameraView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

using Core::Vector2;
using Core::Vector3;

namespace {

// Changes a copy of the camera's view, so a size override on Screen also governs these conversions
// while the camera keeps its own size.
Render::CameraView ScreenView(const Render::Camera& camera)
{
    Render::CameraView view = camera.View();
    view.pixelWidth = Screen::Width();
    view.pixelHeight = Screen::Height();
    return view;
}

} // namespace

Vector2 RectTransformUtility::WorldToScreenPoint(const Render::Camera* camera, Vector3 world)
{
    if (!camera) {
        return {world.x, world.y};
    }
    const Render::CameraView view = ScreenView(*camera);
    const Vector3 s = view.WorldToScreenPoint(world);
    // The view's y runs the other way from pointer y: at a height of 1080, a view y of 100 becomes
    // 980.
    return {s.x, static_cast<float>(view.pixelHeight) - s.y};
}

Vector3 RectTransformUtility::ScreenToWorldPoint(const Render::Camera* camera, Vector2 screen)
{
    if (!camera) {
        return {screen.x, screen.y, 0.0f};
    }
    const Render::CameraView view = ScreenView(*camera);
    return view.ScreenToWorldPoint({screen.x, static_cast<float>(view.pixelHeight) - screen.y, 0.0f});
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                              const Render::Camera* camera, Vector3& world)
{
    world = ScreenToWorldPoint(camera, screen);
    world.z = rect.Position().z;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                              const Render::Camera* camera, Vector2& local)
{
    const Vector3 s = rect.LossyScale();
    // A scale this close to zero has no usable inverse, so local is zeroed and callers must check
    // the result.
    if (std::fabs(s.x) < 1e-12f || std::fabs(s.y) < 1e-12f) {
        local = {};
        return false;
    }
    const Vector3 world = ScreenToWorldPoint(camera, screen);
    const Vector3 p = rect.InverseTransformPoint(world);
    local = {p.x, p.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen,
                                                        const Render::Camera* camera, const Insets& padding)
{
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screen, camera, local)) {
        return false;
    }
    const Core::Rect r = padding.Shrink(rect.GetRect());
    return local.x >= r.XMin() && local.x <= r.XMax() && local.y >= r.YMin() && local.y <= r.YMax();
}

Core::Rect RectTransformUtility::ScreenRect(const RectTransform& rect, const Render::Camera* camera)
{
    const auto corners = rect.GetWorldCorners();
    // Starts inside out, so the first corner replaces all four limits.
    float xmin = 1e30f, ymin = 1e30f, xmax = -1e30f, ymax = -1e30f;
    for (const Vector3& c : corners) {
        const Vector2 s = WorldToScreenPoint(camera, c);
        xmin = std::min(xmin, s.x);
        ymin = std::min(ymin, s.y);
        xmax = std::max(xmax, s.x);
        ymax = std::max(ymax, s.y);
    }
    return Core::Rect::MinMax(xmin, ymin, xmax, ymax);
}

} // namespace Engine::UI
