/*
 * Turns geometry given in a graphic's local space into triangles for the render list, faded and
 * clipped. Begin sets the alpha, transform and clip that later calls use, so it has to run before
 * a graphic's shapes are added. AddRect goes through AddQuad to AddMesh, which converts the
 * vertices and hands each triangle to Push for clipping. Push fills scratch buffers that AddMesh
 * clears at the start and submits as one mesh at the end.
 */
#include "engine/ui/DrawContext.h"

#include "engine/render/PolygonClipper.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

using Core::Rect;
using Core::Vector2;

DrawContext::DrawContext(Render::RenderDevice& d, Render::DrawList& l, int height)
    : device(d), list(l), screenHeight(static_cast<float>(height))
{}

// Finds the local-to-render mapping by projecting the origin and one unit step along each axis;
// the differences are the matrix columns. With scale 2, the origin at screen (100, 50) and height
// 600, the points are (100, 550), (102, 550) and (100, 548). That gives a = 2, b = 0, c = 0, d =
// -2, tx = 100 and ty = 550.
void DrawContext::Begin(const RectTransform& rect, const Canvas& canvas, float groupAlpha,
                        const std::optional<Rect>& screenClip)
{
    alpha = groupAlpha;
    auto toRender = [&](float x, float y) {
        const Vector2 s = canvas.WorldToScreenPoint(rect.TransformPoint(Core::Vector3{x, y, 0.0f}));
        // Screen points have y up while render coordinates have y down.
        return Vector2{s.x, screenHeight - s.y};
    };
    const Vector2 p0 = toRender(0.0f, 0.0f);
    const Vector2 px = toRender(1.0f, 0.0f);
    const Vector2 py = toRender(0.0f, 1.0f);
    a = px.x - p0.x;
    b = px.y - p0.y;
    c = py.x - p0.x;
    d = py.y - p0.y;
    tx = p0.x;
    ty = p0.y;
    // Square root of the area scale, 2 in the example above. The y flip makes the determinant
    // negative there (-4), hence the absolute value.
    pixelScale = std::sqrt(std::fabs(a * d - b * c));
    if (screenClip) {
        // The upper edge becomes the rectangle's y after the flip: y 100 with height 50 on a 600
        // pixel screen starts at 450.
        clip = Rect{screenClip->x, screenHeight - screenClip->YMax(), screenClip->width, screenClip->height};
    } else {
        // Drops the clip of the previous graphic, which would otherwise cut this one too.
        clip.reset();
    }
}

Vector2 DrawContext::ToRender(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

Rect DrawContext::ToRenderRect(const Rect& local) const
{
    // All four corners are needed because a rotated rectangle can have its extremes at any of
    // them; the result is the enclosing axis-aligned box.
    const Vector2 p[4] = {ToRender({local.XMin(), local.YMin()}), ToRender({local.XMax(), local.YMin()}),
                          ToRender({local.XMax(), local.YMax()}), ToRender({local.XMin(), local.YMax()})};
    float xmin = p[0].x, xmax = p[0].x, ymin = p[0].y, ymax = p[0].y;
    for (const Vector2& q : p) {
        xmin = std::min(xmin, q.x);
        xmax = std::max(xmax, q.x);
        ymin = std::min(ymin, q.y);
        ymax = std::max(ymax, q.y);
    }
    return Rect::MinMax(xmin, ymin, xmax, ymax);
}

// Indices must lie within the vertices, as they are not checked. One or two left over after the
// last full triangle are ignored. Triangles do not share vertices in the output, so an unclipped
// quad submits six.
void DrawContext::AddMesh(std::span<const UIVertex> vertices, std::span<const int> indices, SDL_Texture* texture)
{
    if (vertices.empty() || indices.size() < 3 || alpha <= 0.0f) {
        return;
    }
    scratchVertices.clear();
    scratchIndices.clear();
    std::vector<Render::Vertex>& converted = scratchConverted;
    converted.clear();
    for (const UIVertex& v : vertices) {
        const Vector2 p = ToRender(v.position);
        Core::Color col = v.color;
        col.a *= alpha;
        converted.push_back({{p.x, p.y}, Render::DrawList::ToVertexColor(col), {v.uv.x, v.uv.y}});
    }
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Render::Vertex tri[3] = {converted[static_cast<std::size_t>(indices[i])],
                                       converted[static_cast<std::size_t>(indices[i + 1])],
                                       converted[static_cast<std::size_t>(indices[i + 2])]};
        Push(tri);
    }
    // Stays empty when every triangle fell outside the clip, and then nothing is submitted.
    if (!scratchIndices.empty()) {
        list.AddMesh(0, 0, texture, Render::BlendMode::Alpha, scratchVertices, scratchIndices);
    }
}

void DrawContext::Push(const Render::Vertex* tri)
{
    if (clip) {
        const float xmin = std::min({tri[0].position.x, tri[1].position.x, tri[2].position.x});
        const float xmax = std::max({tri[0].position.x, tri[1].position.x, tri[2].position.x});
        const float ymin = std::min({tri[0].position.y, tri[1].position.y, tri[2].position.y});
        const float ymax = std::max({tri[0].position.y, tri[1].position.y, tri[2].position.y});
        // A triangle that merely touches the clip's edge counts as outside.
        if (xmax <= clip->XMin() || xmin >= clip->XMax() || ymax <= clip->YMin() || ymin >= clip->YMax()) {
            return;
        }
        const bool inside =
            xmin >= clip->XMin() && xmax <= clip->XMax() && ymin >= clip->YMin() && ymax <= clip->YMax();
        if (!inside) {
            Render::Vertex out[Render::PolygonClipper::MAX_VERTICES];
            const int n = Render::PolygonClipper::Clip(tri, 3, *clip, out);
            // The bounding box can overlap the clip while the triangle itself misses it, leaving
            // no polygon.
            if (n < 3) {
                return;
            }
            const int base = static_cast<int>(scratchVertices.size());
            scratchVertices.insert(scratchVertices.end(), out, out + n);
            // Splits the clipped polygon into a fan around its first vertex: five points give (0,
            // 1, 2), (0, 2, 3) and (0, 3, 4), each offset by base.
            for (int i = 1; i + 1 < n; ++i) {
                scratchIndices.push_back(base);
                scratchIndices.push_back(base + i);
                scratchIndices.push_back(base + i + 1);
            }
            return;
        }
    }
    const int base = static_cast<int>(scratchVertices.size());
    scratchVertices.insert(scratchVertices.end(), tri, tri + 3);
    scratchIndices.push_back(base);
    scratchIndices.push_back(base + 1);
    scratchIndices.push_back(base + 2);
}

void DrawContext::AddQuad(const Rect& local, const Rect& uv, Core::Color color, SDL_Texture* texture)
{
    if (local.width <= 0.0f || local.height <= 0.0f) {
        return;
    }
    // The quad's lower edge takes the larger v, because local y runs up while v runs down the
    // texture.
    const UIVertex v[4] = {{{local.XMin(), local.YMin()}, color, {uv.XMin(), uv.YMax()}},
                           {{local.XMin(), local.YMax()}, color, {uv.XMin(), uv.YMin()}},
                           {{local.XMax(), local.YMax()}, color, {uv.XMax(), uv.YMin()}},
                           {{local.XMax(), local.YMin()}, color, {uv.XMax(), uv.YMax()}}};
    static constexpr int IDX[6] = {0, 1, 2, 0, 2, 3};
    AddMesh(v, IDX, texture);
}

void DrawContext::AddRect(const Rect& local, Core::Color color) { AddQuad(local, {0, 0, 0, 0}, color, nullptr); }

SDL_Texture* DrawContext::SpriteTexture(const Render::Sprite& sprite) const
{
    if (!sprite.atlas) {
        return nullptr;
    }
    return sprite.atlas->PageTexture(device, sprite.region.page).Handle();
}

Rect DrawContext::SpriteUV(const Render::Sprite& sprite)
{
    if (!sprite.atlas || sprite.region.page < 0) {
        // Without an atlas page there is no size to divide by, so the full texture range is
        // returned.
        return {0, 0, 1, 1};
    }
    const float pw = static_cast<float>(sprite.atlas->PageWidth(sprite.region.page));
    const float ph = static_cast<float>(sprite.atlas->PageHeight(sprite.region.page));
    // Scales the pixel region to 0..1 of its page: x 256 and width 128 on a page 1024 wide give
    // 0.25 and 0.125.
    return {static_cast<float>(sprite.region.x) / pw, static_cast<float>(sprite.region.y) / ph,
            static_cast<float>(sprite.region.width) / pw, static_cast<float>(sprite.region.height) / ph};
}

} // namespace Engine::UI
