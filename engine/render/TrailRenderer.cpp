/*
 * Keeps a time-stamped queue of positions and draws it as a ribbon of triangles. PrepareFrame
 * drops expired points and samples the object's position; Submit then joins the live head to the
 * stored points, culls the result against the view and adds one mesh to the draw list. The queue
 * has to stay ordered newest first, since expiry looks only at its back and Submit measures length
 * from its front.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/time/Clock.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine::Render {

TrailRenderer::TrailRenderer() : material(RenderSystem::DefaultMaterial()) { prepares = true; }

TrailRenderer::~TrailRenderer() = default;

void TrailRenderer::SetSharedMaterial(std::shared_ptr<Material> m)
{
    // Null puts the default material back.
    material = m ? std::move(m) : RenderSystem::DefaultMaterial();
}

void TrailRenderer::Clear() { points.clear(); }

Core::Vector3 TrailRenderer::GetPosition(int index) const
{
    // The checked access throws for an index out of range; a negative one turns into a huge
    // unsigned value and throws too.
    const Point& p = points.at(static_cast<std::size_t>(index));
    return {p.position.x, p.position.y, 0.0f};
}

void TrailRenderer::AddPosition(Core::Vector3 position) { points.push_front({position.XY(), Time::Clock::Now()}); }

void TrailRenderer::PrepareFrame()
{
    const double now = Time::Clock::Now();
    // The oldest point is at the back, so the loop can stop at the first one still young enough.
    // With a lifetime of 5 and now at 12, a point from 7.0 goes and one from 7.5 stays. This runs
    // before the emitting check, so a trail that no longer emits still shrinks.
    while (!points.empty() && now - points.back().time >= static_cast<double>(lifetime)) {
        points.pop_back();
    }
    if (!emitting || GetTransform() == nullptr) {
        return;
    }
    const Core::Vector2 head = GetTransform()->Position().XY();
    // Distance is measured from the last stored point, not from the last frame, so slow movement
    // adds up until it earns a point. Both sides are squared to avoid a root: 0.1 is compared as
    // 0.01.
    if (points.empty() || (head - points.front().position).SqrMagnitude() >= minVertexDistance * minVertexDistance) {
        points.push_front({head, now});
    }
}

bool TrailRenderer::Submit(RenderContext& ctx)
{
    // Head (current position, while emitting) then stored points, newest first.
    std::vector<Core::Vector2> path;
    path.reserve(points.size() + 1);
    if (emitting && GetTransform() != nullptr) {
        path.push_back(GetTransform()->Position().XY());
    }
    for (const Point& p : points) {
        // Skips points within about 0.00001 units of the previous one. The newest stored point
        // often equals the head just after PrepareFrame, and a zero-length segment has no
        // direction.
        if (path.empty() || (p.position - path.back()).SqrMagnitude() > 1e-10f) {
            path.push_back(p.position);
        }
    }
    if (path.size() < 2) {
        return false;
    }
    // Half of the larger width: how far the ribbon can reach sideways from its centre line.
    const float maxWidth = std::max(startWidth, endWidth) * 0.5f;
    float xmin = path[0].x, xmax = path[0].x, ymin = path[0].y, ymax = path[0].y;
    for (const auto& p : path) {
        xmin = std::min(xmin, p.x);
        xmax = std::max(xmax, p.x);
        ymin = std::min(ymin, p.y);
        ymax = std::max(ymax, p.y);
    }
    const Core::Rect view = ctx.view.WorldBounds();
    if (xmax + maxWidth < view.XMin() || xmin - maxWidth > view.XMax() || ymax + maxWidth < view.YMin() ||
        ymin - maxWidth > view.YMax()) {
        return false;
    }
    // The caller still learns that the trail is in view, but no mesh is built.
    if (!ctx.draws) {
        return true;
    }

    std::vector<float> along(path.size(), 0.0f);
    for (std::size_t i = 1; i < path.size(); ++i) {
        along[i] = along[i - 1] + Core::Vector2::Distance(path[i], path[i - 1]);
    }
    const float total = along.back() > 0.0f ? along.back() : 1.0f;

    SDL_Texture* texture = nullptr;
    float u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    if (sprite != nullptr && sprite->atlas != nullptr) {
        texture = sprite->atlas->PageTexture(ctx.device, sprite->region.page).Handle();
        const float pw = static_cast<float>(sprite->atlas->PageWidth(sprite->region.page));
        const float ph = static_cast<float>(sprite->atlas->PageHeight(sprite->region.page));
        u0 = static_cast<float>(sprite->region.x) / pw;
        u1 = static_cast<float>(sprite->region.x + sprite->region.width) / pw;
        v0 = static_cast<float>(sprite->region.y) / ph;
        v1 = static_cast<float>(sprite->region.y + sprite->region.height) / ph;
    }
    const Core::Color tint = material ? material->Tint() : Core::Color::White();
    const BlendMode blend = material ? material->Blend() : BlendMode::Alpha;
    const float ppu = ctx.view.PixelsPerUnit();
    // Screen offsets that put the view's position at the centre, with y flipped to run downwards.
    // At 800 pixels wide, 100 pixels per unit and a view x of 2, ox is 200, so world x 2 lands on
    // pixel 400.
    const float ox = ctx.view.pixelWidth * 0.5f - ctx.view.position.x * ppu;
    const float oy = ctx.view.pixelHeight * 0.5f + ctx.view.position.y * ppu;

    std::vector<Vertex> verts;
    std::vector<int> idx;
    verts.reserve(path.size() * 2);
    idx.reserve((path.size() - 1) * 6);
    const std::size_t n = path.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Core::Vector2 prev = path[i > 0 ? i - 1 : i];
        const Core::Vector2 next = path[i + 1 < n ? i + 1 : i];
        // Taken across both neighbours, so the edges bend smoothly at a joint; the two ends use
        // their single segment.
        Core::Vector2 dir = (prev - next).Normalized();
        // Happens when the path doubles back and both neighbours coincide; any unit direction then
        // keeps the width intact.
        if (dir.SqrMagnitude() == 0.0f) {
            dir = {1, 0};
        }
        const Core::Vector2 normal{-dir.y, dir.x};
        const float t = along[i] / total;
        // Widths 1 to 0 at a quarter of the length give 0.75, so half is 0.375.
        const float half = (startWidth + (endWidth - startWidth) * t) * 0.5f;
        const VertexColor c = DrawList::ToVertexColor(Core::Color::Lerp(startColor, endColor, t) * tint);
        const float u = u0 + (u1 - u0) * t;
        const Core::Vector2 a = path[i] + normal * half;
        const Core::Vector2 b = path[i] - normal * half;
        verts.push_back({{a.x * ppu + ox, oy - a.y * ppu}, c, {u, v0}});
        verts.push_back({{b.x * ppu + ox, oy - b.y * ppu}, c, {u, v1}});
        if (i + 1 < n) {
            const int k = static_cast<int>(i * 2);
            // Point i owns vertices 2i and 2i + 1, one on each side. The first segment becomes
            // triangles 0, 1, 2 and 1, 3, 2.
            idx.insert(idx.end(), {k, k + 1, k + 2, k + 1, k + 3, k + 2});
        }
    }
    ctx.list.AddMesh(LayerValue(), SortingOrder(), texture, blend, verts, idx);
    return true;
}

} // namespace Engine::Render
