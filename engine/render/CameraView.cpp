/*
 * Converts points between world, viewport and screen space for an orthographic camera, and builds
 * the matching view and projection matrices. The conversions come in inverse pairs that share the
 * same half extents, pixel sizes or pixels per unit, so a change to one formula needs the mirrored
 * change in its partner.
 */
#include "engine/render/CameraView.h"

namespace Engine::Render {

Core::Vector3 CameraView::WorldToViewportPoint(Core::Vector3 w) const
{
    const float hw = HalfWidth();
    const float hh = HalfHeight();
    return {(w.x - position.x + hw) / (2.0f * hw), (w.y - position.y + hh) / (2.0f * hh), w.z};
}

Core::Vector3 CameraView::ViewportToWorldPoint(Core::Vector3 v) const
{
    const float hw = HalfWidth();
    const float hh = HalfHeight();
    return {position.x - hw + v.x * 2.0f * hw, position.y - hh + v.y * 2.0f * hh, v.z};
}

Core::Vector2 CameraView::ViewportToScreenPoint(Core::Vector2 v) const
{
    return {v.x * static_cast<float>(pixelWidth), (1.0f - v.y) * static_cast<float>(pixelHeight)};
}

Core::Vector2 CameraView::ScreenToViewportPoint(Core::Vector2 s) const
{
    return {s.x / static_cast<float>(pixelWidth), 1.0f - s.y / static_cast<float>(pixelHeight)};
}

Core::Vector3 CameraView::WorldToScreenPoint(Core::Vector3 w) const
{
    const float ppu = PixelsPerUnit();
    // With the default 960 by 540 view and size 5, ppu is 54, so a point one unit right of and
    // above the camera lands at (534, 216).
    return {(w.x - position.x) * ppu + pixelWidth * 0.5f, pixelHeight * 0.5f - (w.y - position.y) * ppu, w.z};
}

Core::Vector3 CameraView::ScreenToWorldPoint(Core::Vector3 s) const
{
    const float ppu = PixelsPerUnit();
    return {position.x + (s.x - pixelWidth * 0.5f) / ppu, position.y + (pixelHeight * 0.5f - s.y) / ppu, s.z};
}

Matrix4x4 CameraView::WorldToCameraMatrix() const
{
    Matrix4x4 r = Matrix4x4::Identity();
    r.m[0][3] = -position.x;
    r.m[1][3] = -position.y;
    r.m[2][2] = -1.0f;
    return r;
}

Matrix4x4 CameraView::ProjectionMatrix() const
{
    Matrix4x4 r = Matrix4x4::Identity();
    r.m[0][0] = 1.0f / HalfWidth();
    r.m[1][1] = 1.0f / HalfHeight();
    // Together with the next line this maps camera z of -nearClip to -1 and -farClip to 1.
    r.m[2][2] = -2.0f / (farClip - nearClip);
    r.m[2][3] = -(farClip + nearClip) / (farClip - nearClip);
    return r;
}

} // namespace Engine::Render
