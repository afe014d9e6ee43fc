/*
 * Turns sprites into textured quads on a draw list, along two paths: one for world sprites seen
 * through a camera, one for screen rectangles with optional nine-slicing. Both settle tint,
 * overlay and dissolve step first, then ask for textures and uv, which come from the atlas page at
 * step 0 and from the dissolve cache at later steps. The sprite's own pass goes in first, and an
 * additive silhouette pass follows when there is overlay. World sprites are culled before any
 * texture is requested, so off-screen ones cost just the corner arithmetic.
 */
#include "engine/render/SpritePainter.h"

#include "engine/render/Material.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Engine::Render {

namespace {

// World positions of a quad as parallel arrays. Culling and vertex output both read the same
// values, so they cannot disagree about where the sprite is.
struct Corners {
    float x[4];
    float y[4];
};

// Corners in world space, in order (min,min) (max,min) (max,max) (min,max) of local space.
Corners WorldCorners(const SpriteInstance& s)
{
    const Core::Vector2 own = s.sprite->Size();
    // One non-zero component is enough to replace the sprite's own size, so an override of (2, 0)
    // gives zero height rather than the sprite's height.
    const Core::Vector2 size = (s.size.x != 0.0f || s.size.y != 0.0f) ? s.size : own;
    // The pivot is a fraction of the drawn size and lands on the instance's translation. With
    // pivot (0.5, 0.1) and size (2, 1), local x runs from -1 to 1 and y from -0.1 to 0.9.
    const float x0 = -s.sprite->pivot.x * size.x;
    const float y0 = -s.sprite->pivot.y * size.y;
    const float x1 = x0 + size.x;
    const float y1 = y0 + size.y;
    const float lx[4] = {x0, x1, x1, x0};
    const float ly[4] = {y0, y0, y1, y1};
    Corners c;
    for (int i = 0; i < 4; ++i) {
        c.x[i] = s.a * lx[i] + s.c * ly[i] + s.tx;
        c.y[i] = s.b * lx[i] + s.d * ly[i] + s.ty;
    }
    return c;
}

// Compares all four corners because a rotation or a negative scale can put any of them at an
// extreme.
Core::Rect BoundsOf(const Corners& c)
{
    const float xmin = std::min(std::min(c.x[0], c.x[1]), std::min(c.x[2], c.x[3]));
    const float xmax = std::max(std::max(c.x[0], c.x[1]), std::max(c.x[2], c.x[3]));
    const float ymin = std::min(std::min(c.y[0], c.y[1]), std::min(c.y[2], c.y[3]));
    const float ymax = std::max(std::max(c.y[0], c.y[1]), std::max(c.y[2], c.y[3]));
    return Core::Rect::MinMax(xmin, ymin, xmax, ymax);
}

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

} // namespace

// The device is kept by reference and must outlive the painter.
SpritePainter::SpritePainter(RenderDevice& d) : device(d) {}

// Fills the uv as fractions of the texture that is returned. The silhouette handle stays null at
// step 0 unless it was asked for, so a caller must request it before drawing an overlay.
SpritePainter::Source SpritePainter::SourceOf(const Sprite& sp, int step, bool wantSilhouette)
{
    Source src;
    if (step == 0) {
        const float pw = static_cast<float>(sp.atlas->PageWidth(sp.region.page));
        const float ph = static_cast<float>(sp.atlas->PageHeight(sp.region.page));
        src.texture = sp.atlas->PageTexture(device, sp.region.page).Handle();
        // The silhouette page is addressed with the same uv as the colour page. A region at x 512,
        // 256 wide, on a 2048-wide page gives u 0.25 to 0.375.
        src.u0 = src.su0 = static_cast<float>(sp.region.x) / pw;
        src.u1 = src.su1 = static_cast<float>(sp.region.x + sp.region.width) / pw;
        src.v0 = src.sv0 = static_cast<float>(sp.region.y) / ph;
        src.v1 = src.sv1 = static_cast<float>(sp.region.y + sp.region.height) / ph;
        if (wantSilhouette) {
            src.silhouette = sp.atlas->SilhouetteTexture(device, sp.region.page).Handle();
        }
        return src;
    }
    const DissolveCache::Variant& v = dissolves.Get(device, sp, step);
    // A dissolved variant keeps its colour and silhouette in one texture, told apart by uv alone.
    src.texture = src.silhouette = v.texture->Handle();
    src.u0 = v.u0;
    src.u1 = v.u1;
    src.v0 = v.v0;
    src.v1 = v.v1;
    src.su0 = v.su0;
    src.su1 = v.su1;
    src.sv0 = v.sv0;
    src.sv1 = v.sv1;
    return src;
}

void SpritePainter::PaintScreen(const ScreenSprite& s, DrawList& list)
{
    if (s.sprite == nullptr || s.sprite->atlas == nullptr || !device.CanDraw() || s.rect.width == 0.0f ||
        s.rect.height == 0.0f) {
        return;
    }
    Core::Color tint = s.material != nullptr ? s.material->Tint() * s.color : s.color;
    const Core::Color overlay = s.material != nullptr ? s.material->Overlay() : Core::Color::Clear();
    const int step = DissolveCache::StepOf(s.material != nullptr ? s.material->Dissolve() : 0.0f);
    // Leaves before SourceOf, so no variant is requested for a step at which the sprite is gone.
    if (step >= DissolveCache::STEPS || tint.a <= 0.0f) {
        return;
    }
    const BlendMode blend = s.material != nullptr ? s.material->Blend() : BlendMode::Alpha;
    const Sprite& sp = *s.sprite;
    const Source src = SourceOf(sp, step, overlay.a > 0.0f);
    const float oa = std::clamp(overlay.a, 0.0f, 1.0f);
    // The two passes sum to a blend of tint and overlay. With overlay alpha 0.25 and both reds at
    // 1, base red is 191 and overlay red 64, together 255. Both carry the tint's alpha, so the
    // overlay fades with the sprite.
    const VertexColor base{Byte(tint.r * (1.0f - oa)), Byte(tint.g * (1.0f - oa)), Byte(tint.b * (1.0f - oa)),
                           Byte(tint.a)};
    const VertexColor over{Byte(overlay.r * oa), Byte(overlay.g * oa), Byte(overlay.b * oa), Byte(tint.a)};

    // Column and row cuts in screen pixels, with the matching 0..1 of the
    // sprite (v from the image's top row). Unsliced: one cell.
    const float w = static_cast<float>(sp.region.width);
    const float h = static_cast<float>(sp.region.height);
    // Just the first two entries count while cuts is 2; slicing fills all four.
    float xs[4] = {s.rect.XMin(), s.rect.XMax()};
    float ys[4] = {s.rect.YMin(), s.rect.YMax()};
    float fu[4] = {0, 1};
    float fv[4] = {0, 1};
    int cuts = 2;
    if (s.sliced && sp.HasBorder()) {
        // Borders shrink together when the rect is smaller than both of them.
        const float bw = (sp.borderLeft + sp.borderRight) * s.borderScale;
        const float bh = (sp.borderTop + sp.borderBottom) * s.borderScale;
        // Each axis has its own factor. Borders of 8 and 8 at scale 2 need 32 pixels; in a rect 20
        // wide kx is 0.625, so each side gets 10 and the middle column vanishes.
        const float kx = bw > s.rect.width ? s.rect.width / bw : 1.0f;
        const float ky = bh > s.rect.height ? s.rect.height / bh : 1.0f;
        const float x[4] = {s.rect.XMin(), s.rect.XMin() + sp.borderLeft * s.borderScale * kx,
                            s.rect.XMax() - sp.borderRight * s.borderScale * kx, s.rect.XMax()};
        const float y[4] = {s.rect.YMin(), s.rect.YMin() + sp.borderTop * s.borderScale * ky,
                            s.rect.YMax() - sp.borderBottom * s.borderScale * ky, s.rect.YMax()};
        // Texture cuts depend on the source pixels alone, not on borderScale or the shrinking: a
        // border of 8 in a region 64 wide cuts at 0.125.
        const float u[4] = {0, sp.borderLeft / w, 1.0f - sp.borderRight / w, 1};
        const float v[4] = {0, sp.borderTop / h, 1.0f - sp.borderBottom / h, 1};
        for (int i = 0; i < 4; ++i) {
            xs[i] = x[i];
            ys[i] = y[i];
            fu[i] = u[i];
            fv[i] = v[i];
        }
        cuts = 4;
    }
    // Emits the whole grid once for a given texture and uv rectangle, so the colour and overlay
    // passes share identical cell positions.
    auto emit = [&](SDL_Texture* texture, BlendMode mode, VertexColor colour, float a0, float b0, float a1, float b1) {
        // A flip mirrors the sampled fraction and leaves the screen positions alone: with flipX,
        // fraction 0 reads a1.
        auto u = [&](float f) { return a0 + (a1 - a0) * (s.flipX ? 1.0f - f : f); };
        auto v = [&](float f) { return b0 + (b1 - b0) * (s.flipY ? 1.0f - f : f); };
        for (int r = 0; r + 1 < cuts; ++r) {
            for (int c = 0; c + 1 < cuts; ++c) {
                // Empty cells are normal here: a border of 0 gives a column or row without extent,
                // as does a middle squeezed out by shrinking.
                if (xs[c + 1] - xs[c] <= 0.0f || ys[r + 1] - ys[r] <= 0.0f) {
                    continue;
                }
                const Vertex q[4] = {{{xs[c], ys[r]}, colour, {u(fu[c]), v(fv[r])}},
                                     {{xs[c + 1], ys[r]}, colour, {u(fu[c + 1]), v(fv[r])}},
                                     {{xs[c + 1], ys[r + 1]}, colour, {u(fu[c + 1]), v(fv[r + 1])}},
                                     {{xs[c], ys[r + 1]}, colour, {u(fu[c]), v(fv[r + 1])}}};
                if (s.clipped) {
                    list.AddQuadClipped(s.layer, s.order, texture, mode, q, s.clip);
                } else {
                    list.AddQuad(s.layer, s.order, texture, mode, q);
                }
            }
        }
    };
    // All cells of a pass together: they do not overlap, and one texture run each.
    emit(src.texture, blend, base, src.u0, src.v0, src.u1, src.v1);
    // oa is positive exactly when overlay.a is, the condition passed to SourceOf, so the
    // silhouette has been requested whenever this pass runs.
    if (oa > 0.0f) {
        emit(src.silhouette, BlendMode::Additive, over, src.su0, src.sv0, src.su1, src.sv1);
    }
}

Core::Rect SpritePainter::WorldBounds(const SpriteInstance& s)
{
    // Without a sprite there is no pivot or size to apply, so the result is an empty rectangle at
    // the instance's position.
    if (s.sprite == nullptr) {
        return {s.tx, s.ty, 0, 0};
    }
    return BoundsOf(WorldCorners(s));
}

bool SpritePainter::Paint(const SpriteInstance& s, const CameraView& camera, DrawList* list)
{
    if (s.sprite == nullptr || s.sprite->atlas == nullptr) {
        return false;
    }
    const Corners wc = WorldCorners(s);
    const Core::Rect bounds = BoundsOf(wc);
    const Core::Rect view = camera.WorldBounds();
    // Touching the edge counts as seen; a zero-size sprite at the edge too.
    if (bounds.XMax() < view.XMin() || bounds.XMin() > view.XMax() || bounds.YMax() < view.YMin() ||
        bounds.YMin() > view.YMax()) {
        ++device.Stats().spritesCulled;
        return false;
    }
    // Comes after the cull, so the visibility result is the same with or without a list, and
    // before any texture work.
    if (list == nullptr || !device.CanDraw()) {
        return true;
    }

    // Shader inputs: material values, overridden by the property block.
    Core::Color tint = Core::Color::White();
    Core::Color overlay = Core::Color::Clear();
    float dissolve = 0.0f;
    BlendMode blend = BlendMode::Alpha;
    if (s.material != nullptr) {
        tint = s.material->Tint();
        overlay = s.material->Overlay();
        dissolve = s.material->Dissolve();
        blend = s.material->Blend();
    }
    if (s.overrides != nullptr && !s.overrides->Empty()) {
        s.overrides->TryGetColor(Material::ColorId(), tint);
        s.overrides->TryGetColor(Material::OverlayId(), overlay);
        s.overrides->TryGetFloat(Material::DissolveId(), dissolve);
    }
    // Multiplied in after the property block, so the instance's colour also modulates an
    // overridden tint. Blend mode is not overridable and comes from the material.
    tint = tint * s.color;
    const int step = DissolveCache::StepOf(dissolve);
    if (step >= DissolveCache::STEPS || tint.a <= 0.0f) {
        return true; // seen, but nothing left to draw
    }

    const Source src = SourceOf(*s.sprite, step, overlay.a > 0.0f);
    SDL_Texture* texture = src.texture;
    SDL_Texture* silhouette = src.silhouette;
    const float u0 = src.u0, v0 = src.v0, u1 = src.u1, v1 = src.v1;
    const float su0 = src.su0, sv0 = src.sv0, su1 = src.su1, sv1 = src.sv1;

    // World to screen: y flips, so the image's top row goes to local y max.
    const float ppu = camera.PixelsPerUnit();
    // Offsets that put the camera's position at the middle of the view. At 800x600, 100 pixels per
    // unit and camera (1, 2), ox is 300 and oy 500, so world (1, 2) lands on pixel (400, 300).
    const float ox = camera.pixelWidth * 0.5f - camera.position.x * ppu;
    const float oy = camera.pixelHeight * 0.5f + camera.position.y * ppu;
    const float oa = std::clamp(overlay.a, 0.0f, 1.0f);
    const VertexColor base{Byte(tint.r * (1.0f - oa)), Byte(tint.g * (1.0f - oa)), Byte(tint.b * (1.0f - oa)),
                           Byte(tint.a)};
    // Local corners (min,min) (max,min) (max,max) (min,max) sample v1, v1, v0, v0.
    Vertex q[4];
    const float us[4] = {u0, u1, u1, u0};
    const float vs[4] = {v1, v1, v0, v0};
    for (int i = 0; i < 4; ++i) {
        q[i].position = {wc.x[i] * ppu + ox, oy - wc.y[i] * ppu};
        q[i].color = base;
        q[i].texCoord = {us[i], vs[i]};
    }
    Core::Rect clip;
    if (s.clipped) {
        // World y max becomes the smaller screen y, so a holds the minimum corner and b the
        // maximum that MinMax expects.
        const Core::Vector3 a = camera.WorldToScreenPoint({s.clipWorld.XMin(), s.clipWorld.YMax(), 0});
        const Core::Vector3 b = camera.WorldToScreenPoint({s.clipWorld.XMax(), s.clipWorld.YMin(), 0});
        clip = Core::Rect::MinMax(a.x, a.y, b.x, b.y);
    }
    auto add = [&](SDL_Texture* tex, BlendMode mode, const Vertex(&quad)[4]) {
        if (s.clipped) {
            list->AddQuadClipped(s.layerValue, s.order, tex, mode, quad, clip);
        } else {
            list->AddQuad(s.layerValue, s.order, tex, mode, quad);
        }
    };
    // Always drawn: at full overlay it is black and still covers what is behind.
    add(texture, blend, q);
    if (oa > 0.0f) {
        // Adds overlay × alpha inside the sprite's shape; with the first pass
        // scaled by (1 - alpha) this is a lerp from sprite to overlay colour.
        const VertexColor oc{Byte(overlay.r * oa), Byte(overlay.g * oa), Byte(overlay.b * oa), Byte(tint.a)};
        const float sus[4] = {su0, su1, su1, su0};
        const float svs[4] = {sv1, sv1, sv0, sv0};
        Vertex o[4];
        for (int i = 0; i < 4; ++i) {
            // Reuses the first pass's positions so the two cover the same pixels; the uv differ
            // because a dissolve variant stores its silhouette elsewhere.
            o[i].position = q[i].position;
            o[i].color = oc;
            o[i].texCoord = {sus[i], svs[i]};
        }
        add(silhouette, BlendMode::Additive, o);
    }
    // Counts sprites, not quads: one with an overlay still adds 1.
    ++device.Stats().spritesDrawn;
    return true;
}

} // namespace Engine::Render
