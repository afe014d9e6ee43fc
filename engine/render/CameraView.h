#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Matrix4x4.h"

namespace Engine::Render {

// The maths of an orthographic 2D camera looking down at the xy plane.
//
// World: units, y up. Viewport: 0..1 across the view, (0, 0) bottom-left.
// Screen: pixels of the render target, (0, 0) top-left, y down (as SDL and
// mouse events have it). orthographicSize is half the view height in units.
class CameraView {
public:
    Core::Vector2 position{};
    float orthographicSize = 5.0f;
    int pixelWidth = 960;
    int pixelHeight = 540;

    float Aspect() const { return pixelHeight > 0 ? static_cast<float>(pixelWidth) / pixelHeight : 1.0f; }
    float HalfHeight() const { return orthographicSize; }
    float HalfWidth() const { return orthographicSize * Aspect(); }
    // Screen pixels per world unit.
    float PixelsPerUnit() const { return orthographicSize > 0.0f ? pixelHeight / (2.0f * orthographicSize) : 1.0f; }
    // The visible world rectangle.
    Core::Rect WorldBounds() const
    {
        return {position.x - HalfWidth(), position.y - HalfHeight(), 2.0f * HalfWidth(), 2.0f * HalfHeight()};
    }

    Core::Vector3 WorldToViewportPoint(Core::Vector3 world) const;
    Core::Vector3 ViewportToWorldPoint(Core::Vector3 viewport) const;
    Core::Vector3 WorldToScreenPoint(Core::Vector3 world) const;
    Core::Vector3 ScreenToWorldPoint(Core::Vector3 screen) const;
    Core::Vector2 ViewportToScreenPoint(Core::Vector2 viewport) const;
    Core::Vector2 ScreenToViewportPoint(Core::Vector2 screen) const;

    // Camera space looks down -z (a right-handed view); projection maps the
    // view to clip space [-1, 1]. projection * worldToCamera * (x, y, 0, 1)
    // gives clip coordinates whose xy * 0.5 + 0.5 is the viewport position.
    Matrix4x4 WorldToCameraMatrix() const;
    Matrix4x4 ProjectionMatrix() const;

    float nearClip = 0.3f;
    float farClip = 1000.0f;
};

} // namespace Engine::Render
