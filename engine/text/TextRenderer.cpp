/*
 * Turns world-sized text into screen quads, one Submit call at a time. World sizes become pixels
 * through the transform's vertical scale and the view's pixels per unit. Text is laid out at a
 * snapped raster size, and the leftover ratio goes to TextSystem::Draw as its scale. One layout is
 * kept between calls, so cameras that need different raster sizes make it rebuild as they
 * alternate.
 */
#include "engine/text/TextRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/RenderContext.h"
#include "engine/text/GlyphCache.h"
#include "engine/text/TextSystem.h"

#include <algorithm>
#include <cmath>

namespace Engine::Text {

namespace {

// Rasterised sizes are snapped so a zooming camera reuses a few glyph sets
// instead of one per frame; the quads make up the difference.
int SnapPixelSize(float px)
{
    const int p = std::max(1, static_cast<int>(std::lround(px)));
    if (p <= 24) {
        return p;
    }
    // Steps widen with size: 25 becomes 26, 50 becomes 52 and 100 becomes 104.
    if (p <= 48) {
        return (p + 1) / 2 * 2;
    }
    if (p <= 96) {
        return (p + 2) / 4 * 4;
    }
    return std::min(GlyphCache::MAX_SIZE, (p + 4) / 8 * 8);
}

} // namespace

void TextRenderer::SetText(std::string value)
{
    if (value != text) {
        text = std::move(value);
        layoutValid = false;
    }
}

bool TextRenderer::Submit(Render::RenderContext& ctx)
{
    if (text.empty() || !TextSystem::IsRunning() || GetTransform() == nullptr) {
        return false;
    }
    const Core::Transform* t = GetTransform();
    const float worldScale = std::fabs(t->LossyScale().y);
    const float ppu = ctx.view.PixelsPerUnit();
    const float pixels = fontSize * worldScale * ppu;
    if (pixels < 1.0f) {
        return false;
    }
    const int raster = std::clamp(SnapPixelSize(pixels), GlyphCache::MIN_SIZE, GlyphCache::MAX_SIZE);
    // At 50 pixels the raster size is 52 and scale about 0.96. Outline and wrap are divided by
    // scale because the layout works in raster pixels and Draw multiplies them back.
    const float scale = pixels / static_cast<float>(raster);
    const int outline = static_cast<int>(std::lround(outlineWidth * worldScale * ppu / scale));
    const float wrap = wrapWidth > 0.0f ? wrapWidth * worldScale * ppu / scale : 0.0f;

    GlyphCache& cache = TextSystem::Glyphs();
    // SetFontSize, SetOutlineWidth and SetWrapWidth don't clear layoutValid; their effect is
    // caught by these comparisons.
    if (!layoutValid || layoutPixelSize != raster || layoutOutline != outline || layoutWrap != wrap ||
        layout.generation != cache.Generation()) {
        TextStyle style;
        style.size = raster;
        style.outlineWidth = outline;
        layout = TextSystem::Layout(text, style, wrap);
        layoutValid = true;
        layoutPixelSize = raster;
        layoutOutline = outline;
        layoutWrap = wrap;
    }
    // Colours and alignment don't move glyphs within the layout, so they are refreshed without a
    // new one.
    layout.style.color = color;
    layout.style.outlineColor = outlineColor;
    layout.style.horizontal = horizontal;
    layout.style.vertical = vertical;

    const Core::Vector3 screen = ctx.view.WorldToScreenPoint(t->Position());
    const float w = layout.width * scale;
    const float h = layout.height * scale;
    float x = screen.x;
    float y = screen.y;
    if (horizontal == HorizontalAlignment::Center) {
        x -= w * 0.5f;
    } else if (horizontal == HorizontalAlignment::Right) {
        x -= w;
    }
    if (vertical == VerticalAlignment::Middle) {
        y -= h * 0.5f;
    } else if (vertical == VerticalAlignment::Bottom) {
        y -= h;
    }
    // The rim reaches past the measured box, so culling allows for it on all four sides.
    const float pad = static_cast<float>(outline) * scale;
    if (x + w + pad < 0.0f || y + h + pad < 0.0f || x - pad > static_cast<float>(ctx.view.pixelWidth) ||
        y - pad > static_cast<float>(ctx.view.pixelHeight)) {
        return false;
    }
    if (ctx.draws) {
        TextDrawOptions options;
        options.layer = LayerValue();
        options.order = SortingOrder();
        options.scale = scale;
        TextSystem::Draw(ctx.list, layout, {x, y, w, h}, options, &ctx.device);
    }
    // Text on screen counts as submitted even when ctx.draws is off and nothing was queued.
    return true;
}

} // namespace Engine::Text
