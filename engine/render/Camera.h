#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/CameraView.h"
#include "engine/render/Matrix4x4.h"

#include <cstdint>
#include <vector>

namespace Engine::Render {

// An orthographic 2D camera at its object's position, looking at the xy
// plane. Orthographic size is half the view height in world units; the
// aspect is the render target's. Conventions of the conversions are those of
// CameraView (viewport 0..1 from bottom-left, screen pixels from top-left).
class Camera : public Core::Component {
public:
    static constexpr std::uint32_t ALL_LAYERS = 0xFFFFFFFFu;

    Camera();
    ~Camera() override;

    float OrthographicSize() const { return orthographicSize; }
    void SetOrthographicSize(float size) { orthographicSize = size > 1e-4f ? size : 1e-4f; }
    Core::Color BackgroundColor() const { return backgroundColor; }
    void SetBackgroundColor(Core::Color c) { backgroundColor = c; }
    // Cameras draw in ascending depth; the lowest clears the frame.
    float Depth() const { return depth; }
    void SetDepth(float d) { depth = d; }
    // Bit n set: objects on layer n are drawn.
    std::uint32_t CullingMask() const { return cullingMask; }
    void SetCullingMask(std::uint32_t mask) { cullingMask = mask; }

    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;
    float HalfHeight() const { return orthographicSize; }
    float HalfWidth() const { return orthographicSize * Aspect(); }
    // Visible world rectangle.
    Core::Rect ViewBounds() const { return View().WorldBounds(); }

    CameraView View() const;
    Core::Vector3 WorldToViewportPoint(Core::Vector3 world) const { return View().WorldToViewportPoint(world); }
    Core::Vector3 ViewportToWorldPoint(Core::Vector3 viewport) const { return View().ViewportToWorldPoint(viewport); }
    Core::Vector3 WorldToScreenPoint(Core::Vector3 world) const { return View().WorldToScreenPoint(world); }
    Core::Vector3 ScreenToWorldPoint(Core::Vector3 screen) const { return View().ScreenToWorldPoint(screen); }
    Core::Vector2 ViewportToScreenPoint(Core::Vector2 v) const { return View().ViewportToScreenPoint(v); }
    Core::Vector2 ScreenToViewportPoint(Core::Vector2 s) const { return View().ScreenToViewportPoint(s); }
    Matrix4x4 WorldToCameraMatrix() const { return View().WorldToCameraMatrix(); }
    Matrix4x4 ProjectionMatrix() const { return View().ProjectionMatrix(); }

    // The enabled camera tagged "MainCamera", else the first enabled one; null if none.
    static Camera* Main();
    // Enabled cameras, in drawing order.
    static std::vector<Camera*> AllCameras();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float orthographicSize = 5.0f;
    Core::Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    float depth = -1.0f;
    std::uint32_t cullingMask = ALL_LAYERS;
};

} // namespace Engine::Render
