/*
 * Turns an image's settings into quads and triangle meshes for a DrawContext. Draw chooses the
 * path by type: a stretched quad, a nine-patch grid, or a partial fill that goes on to the radial
 * wedge code. The draw methods are const and rebuild their geometry from the current fields on
 * every call, so a setter needs no follow-up. Rectangles have y running up while texture v runs
 * down, and each path that cuts the sprite has to flip v itself.
 */
#include "engine/ui/Image.h"

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawContext.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Engine::UI {

using Core::Rect;
using Core::Vector2;

namespace {

// Keeps the part of a convex polygon where dot(normal, p - origin) >= 0.
std::vector<Vector2> ClipHalfPlane(const std::vector<Vector2>& poly, Vector2 origin, Vector2 normal)
{
    // Walks the edges once, keeping inside corners and adding a point where an edge crosses the
    // line. Order is preserved, so a convex input stays a convex outline, and an empty input gives
    // an empty result.
    std::vector<Vector2> out;
    const std::size_t n = poly.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 a = poly[i];
        const Vector2 b = poly[(i + 1) % n];
        const float da = Vector2::Dot(normal, a - origin);
        const float db = Vector2::Dot(normal, b - origin);
        if (da >= 0.0f) {
            out.push_back(a);
        }
        if ((da >= 0.0f) != (db >= 0.0f)) {
            // The two distances lie on different sides here, so the divisor cannot be zero. With
            // da = 1 and db = -3, t is 0.25, a quarter of the way from a to b.
            const float t = da / (da - db);
            out.push_back(a + (b - a) * t);
        }
    }
    return out;
}

} // namespace

void Image::SetSprite(std::string_view name)
{
    sprite = Render::RenderSystem::Sprites().Find(name);
    if (!sprite) {
        Core::Log::Error("Image: no sprite named \"" + std::string(name) + "\"");
    }
}

// The clamp keeps partial bars inside the rectangle and the radial sweep within one full turn.
void Image::SetFillAmount(float value) { fillAmount = Core::Mathf::Clamp01(value); }

Insets Image::Border() const
{
    if (borderOverride) {
        return *borderOverride;
    }
    // Borders follow the override sprite while one is set, so a swapped sprite is sliced by its
    // own borders unless explicit ones exist.
    const Render::Sprite* s = ActiveSprite();
    return s ? Insets{s->borderLeft, s->borderBottom, s->borderRight, s->borderTop} : Insets{};
}

float Image::UnitsPerSpritePixel() const
{
    const Render::Sprite* s = ActiveSprite();
    const Canvas* canvas = GetCanvas();
    const float reference = canvas ? canvas->ReferencePixelsPerUnit() : 100.0f;
    const float ppu = s ? s->pixelsPerUnit : Render::Sprite::DEFAULT_PIXELS_PER_UNIT;
    // For example, a reference of 100, a sprite at 50 pixels per unit and a multiplier of 2 give
    // 100 / 50 / 2 = 1 canvas unit per pixel.
    return reference / ppu / pixelsPerUnitMultiplier;
}

void Image::SetNativeSize()
{
    const Render::Sprite* s = ActiveSprite();
    RectTransform* rect = GetRectTransform();
    if (!s || !rect) {
        return;
    }
    const float k = UnitsPerSpritePixel();
    // Size delta is added to the span between the anchors, so the anchors must coincide for it to
    // be the whole size. A 64 by 32 sprite at k = 0.5 then becomes 32 by 16.
    rect->SetAnchorMax(rect->AnchorMin());
    rect->SetSizeDelta({static_cast<float>(s->region.width) * k, static_cast<float>(s->region.height) * k});
}

Rect Image::DrawRect(const Render::Sprite* s) const
{
    // The transform is used without a check here; Draw returns early when there is none.
    const RectTransform* rect = GetRectTransform();
    Rect r = rect->GetRect();
    // The height tests also protect the two aspect divisions below from a zero divisor.
    if (!preserveAspect || !s || s->region.height == 0 || r.height <= 0.0f) {
        return r;
    }
    const float spriteAspect = static_cast<float>(s->region.width) / static_cast<float>(s->region.height);
    const float rectAspect = r.width / r.height;
    const Vector2 pivot = rect->Pivot();
    // The sprite is fitted inside the rectangle and the spare room is shared out by the pivot. A
    // square sprite in a 200 by 100 rectangle becomes 100 wide, and a pivot of 0.5 moves it 50 to
    // the right.
    if (spriteAspect > rectAspect) {
        const float h = r.width / spriteAspect;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        const float w = r.height * spriteAspect;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

void Image::Draw(DrawContext& context) const
{
    if (!GetRectTransform()) {
        return;
    }
    const Render::Sprite* s = ActiveSprite();
    switch (type) {
    case Type::Simple:
        if (s) {
            DrawSimple(context, *s);
        } else {
            context.AddRect(DrawRect(nullptr), DrawColor());
        }
        return;
    case Type::Sliced:
        if (s) {
            DrawSliced(context, *s);
        } else {
            context.AddRect(DrawRect(nullptr), DrawColor());
        }
        return;
    case Type::Filled:
        DrawFilled(context, s);
        return;
    }
}

void Image::DrawSimple(DrawContext& context, const Render::Sprite& s) const
{
    context.AddQuad(DrawRect(&s), DrawContext::SpriteUV(s), DrawColor(), context.SpriteTexture(s));
}

void Image::DrawSliced(DrawContext& context, const Render::Sprite& s) const
{
    const Insets border = Border();
    // Without borders there is nothing to slice, and an empty region would make the UV divisions
    // below divide by zero. Aspect preservation applies only on this fallback; the sliced grid
    // fills the whole rectangle.
    if (border.IsZero() || s.region.width <= 0 || s.region.height <= 0) {
        DrawSimple(context, s);
        return;
    }
    const Rect r = GetRectTransform()->GetRect();
    const Rect uv = DrawContext::SpriteUV(s);
    const float k = UnitsPerSpritePixel();
    float bl = border.left * k, br = border.right * k, bb = border.bottom * k, bt = border.top * k;
    // A rectangle smaller than its borders shrinks them in proportion.
    if (bl + br > r.width && bl + br > 0.0f) {
        // With width 30 and borders of 20 and 40, f is 0.5 and they become 10 and 20. The inner
        // grid lines then meet and the middle column has no width.
        const float f = r.width / (bl + br);
        bl *= f;
        br *= f;
    }
    if (bb + bt > r.height && bb + bt > 0.0f) {
        const float f = r.height / (bb + bt);
        bb *= f;
        bt *= f;
    }
    const float rw = static_cast<float>(s.region.width);
    const float rh = static_cast<float>(s.region.height);
    const float xs[4] = {r.XMin(), r.XMin() + bl, r.XMax() - br, r.XMax()};
    const float ys[4] = {r.YMin(), r.YMin() + bb, r.YMax() - bt, r.YMax()};
    // Texture cuts use the unscaled border in sprite pixels, so shrinking the borders on screen
    // squeezes the corner art instead of cropping it. A border of 16 in a 64 pixel region cuts a
    // quarter of the UV width.
    const float us[4] = {uv.XMin(), uv.XMin() + uv.width * border.left / rw, uv.XMax() - uv.width * border.right / rw,
                         uv.XMax()};
    // v runs down the texture while y runs up the rectangle.
    const float vs[4] = {uv.YMax(), uv.YMax() - uv.height * border.bottom / rh, uv.YMin() + uv.height * border.top / rh,
                         uv.YMin()};
    const Core::Color color = DrawColor();
    std::vector<UIVertex> vertices;
    vertices.reserve(16);
    // Vertices go row by row from the bottom, which is what makes j * 4 + i the lower-left corner
    // of a cell below.
    for (int j = 0; j < 4; ++j) {
        for (int i = 0; i < 4; ++i) {
            vertices.push_back({{xs[i], ys[j]}, color, {us[i], vs[j]}});
        }
    }
    std::vector<int> indices;
    indices.reserve(54);
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) {
                continue;
            }
            // Cells flattened by a zero or fully shrunk border add no triangles.
            if (xs[i + 1] - xs[i] <= 0.0f || ys[j + 1] - ys[j] <= 0.0f) {
                continue;
            }
            const int v0 = j * 4 + i;
            const int quad[6] = {v0, v0 + 4, v0 + 5, v0, v0 + 5, v0 + 1};
            indices.insert(indices.end(), quad, quad + 6);
        }
    }
    context.AddMesh(vertices, indices, context.SpriteTexture(s));
}

void Image::DrawFilled(DrawContext& context, const Render::Sprite* s) const
{
    if (fillAmount <= 0.0f) {
        return;
    }
    const Rect r = DrawRect(s);
    const Rect uv = s ? DrawContext::SpriteUV(*s) : Rect{0, 0, 1, 1};
    SDL_Texture* texture = s ? context.SpriteTexture(*s) : nullptr;
    const Core::Color color = DrawColor();
    const float a = fillAmount;
    switch (fillMethod) {
    case FillMethod::Horizontal: {
        Rect part = r;
        Rect partUv = uv;
        // Position and UV are cut by the same fraction, so the sprite is revealed rather than
        // squashed. Filling a 200 wide rectangle to 0.25 from the right gives a strip 50 wide
        // starting 150 in.
        part.width = r.width * a;
        partUv.width = uv.width * a;
        if (static_cast<OriginHorizontal>(fillOrigin) == OriginHorizontal::Right) {
            part.x = r.XMax() - part.width;
            partUv.x = uv.XMax() - partUv.width;
        }
        context.AddQuad(part, partUv, color, texture);
        return;
    }
    case FillMethod::Vertical: {
        Rect part = r;
        Rect partUv = uv;
        part.height = r.height * a;
        partUv.height = uv.height * a;
        if (static_cast<OriginVertical>(fillOrigin) == OriginVertical::Top) {
            part.y = r.YMax() - part.height;
        } else {
            // The bottom of the sprite has the largest v, so a fill from the bottom takes the end
            // of the UV range, while one from the top keeps its start.
            partUv.y = uv.YMax() - partUv.height;
        }
        context.AddQuad(part, partUv, color, texture);
        return;
    }
    case FillMethod::Radial360:
        if (a >= 1.0f) {
            context.AddQuad(r, uv, color, texture);
        } else {
            DrawRadial(context, s, r);
        }
        return;
    }
}

void Image::DrawRadial(DrawContext& context, const Render::Sprite* s, const Rect& r) const
{
    const Rect uv = s ? DrawContext::SpriteUV(*s) : Rect{0, 0, 1, 1};
    SDL_Texture* texture = s ? context.SpriteTexture(*s) : nullptr;
    const Core::Color color = DrawColor();
    const Vector2 centre = r.Center();
    // Angles are in degrees, counter-clockwise from the right. An origin value outside the enum
    // keeps this bottom start.
    float start = -90.0f;
    switch (static_cast<Origin360>(fillOrigin)) {
    case Origin360::Bottom:
        start = -90.0f;
        break;
    case Origin360::Right:
        start = 0.0f;
        break;
    case Origin360::Top:
        start = 90.0f;
        break;
    case Origin360::Left:
        start = 180.0f;
        break;
    }
    // The wedge is cut in pieces of at most 90 degrees so each piece of the
    // rectangle it covers stays convex.
    const float total = 360.0f * fillAmount;
    std::vector<UIVertex> vertices;
    std::vector<int> indices;
    // The small tolerance stops rounding from adding a sliver at the end. A fill of 0.3 sweeps 108
    // degrees, cut into pieces of 90 and 18.
    for (float done = 0.0f; done < total - 1e-4f; done += 90.0f) {
        const float piece = std::min(90.0f, total - done);
        float lo, hi;
        if (fillClockwise) {
            hi = start - done;
            lo = hi - piece;
        } else {
            lo = start + done;
            hi = lo + piece;
        }
        const float l = lo * Core::Mathf::DEG_TO_RAD;
        const float h = hi * Core::Mathf::DEG_TO_RAD;
        std::vector<Vector2> poly = {
            {r.XMin(), r.YMin()}, {r.XMax(), r.YMin()}, {r.XMax(), r.YMax()}, {r.XMin(), r.YMax()}};
        // This normal is the lo direction turned a quarter left, so it keeps what lies
        // counter-clockwise of lo. The next clip keeps what lies clockwise of hi, and together
        // they leave the wedge.
        poly = ClipHalfPlane(poly, centre, {-std::sin(l), std::cos(l)});
        poly = ClipHalfPlane(poly, centre, {std::sin(h), -std::cos(h)});
        if (poly.size() < 3) {
            continue;
        }
        // Pieces share one vertex list, so each one's indices start from where its own vertices
        // begin.
        const int base = static_cast<int>(vertices.size());
        for (const Vector2& p : poly) {
            const float fu = r.width > 0.0f ? (p.x - r.XMin()) / r.width : 0.0f;
            const float fv = r.height > 0.0f ? (p.y - r.YMin()) / r.height : 0.0f;
            vertices.push_back({p, color, {uv.x + uv.width * fu, uv.y + uv.height * (1.0f - fv)}});
        }
        // A fan from the first point covers the piece because it is convex; n points give n - 2
        // triangles.
        for (int i = 1; i + 1 < static_cast<int>(poly.size()); ++i) {
            indices.push_back(base);
            indices.push_back(base + i);
            indices.push_back(base + i + 1);
        }
    }
    context.AddMesh(vertices, indices, texture);
}

} // namespace Engine::UI
