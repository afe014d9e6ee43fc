/*
 * Draws a string at the pixel size it has on screen, reusing the last layout while nothing that
 * shapes it has changed. Draw gathers those inputs into a CacheKey, and LayoutFor lays the text
 * out again only when the key differs. Colours and alignment are not in the key; Draw writes them
 * into the cached layout each time. The preferred sizes are measured separately, in canvas units,
 * and leave that cache alone.
 */
#include "engine/ui/Text.h"

#include "engine/text/GlyphCache.h"
#include "engine/text/TextSystem.h"
#include "engine/ui/DrawContext.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

namespace TextModule = ::Engine::Text;

namespace {

// Raster sizes snap to a few steps so an animated scale reuses glyph sets
// instead of rendering a new one every frame; the quads make up the rest.
int SnapPixelSize(float px)
{
    // Steps are 1 up to 24, 2 up to 48, 4 up to 96 and 8 beyond: 25 gives 26, 50 gives 52 and 100
    // gives 104, before the cap at MAX_SIZE.
    const int p = std::max(1, static_cast<int>(std::lround(px)));
    if (p <= 24) {
        return p;
    }
    if (p <= 48) {
        return (p + 1) / 2 * 2;
    }
    if (p <= 96) {
        return (p + 2) / 4 * 4;
    }
    return std::min(TextModule::GlyphCache::MAX_SIZE, (p + 4) / 8 * 8);
}

} // namespace

void Text::SetText(std::string value)
{
    if (value != text) {
        text = std::move(value);
        // The cache key compares this number instead of the whole string, so any other code that
        // changes `text` must raise it too.
        ++textVersion;
    }
}

void Text::SetAlignment(TextModule::HorizontalAlignment h, TextModule::VerticalAlignment v)
{
    horizontal = h;
    vertical = v;
}

const TextModule::TextLayout& Text::LayoutFor(const CacheKey& key) const
{
    if (!layoutValid || !(cached == key)) {
        TextModule::TextStyle style;
        style.size = key.raster;
        style.outlineWidth = key.outline;
        style.lineSpacing = key.lineSpacing;
        layout = TextModule::TextSystem::Layout(text, style, key.wrapWidth);
        cached = key;
        // Keeps the generation the layout ended with, not the one asked for. If the key said 4 and
        // the layout reports 5, the next key with 5 still matches and no second layout is needed.
        cached.generation = layout.generation;
        layoutValid = true;
    }
    return layout;
}

float Text::PreferredWidth() const
{
    if (!TextModule::TextSystem::IsRunning() || text.empty()) {
        return 0.0f;
    }
    TextModule::TextStyle style;
    style.size = TextModule::GlyphCache::ClampSize(static_cast<int>(std::lround(fontSize)));
    style.lineSpacing = lineSpacing;
    // Measuring uses a whole, clamped glyph size, and k scales the result back. A font size of
    // 30.4 measured at 30 gives k of about 1.013.
    const float k = fontSize / static_cast<float>(style.size);
    return TextModule::TextSystem::Measure(text, style).x * k;
}

float Text::PreferredHeight() const
{
    if (!TextModule::TextSystem::IsRunning() || text.empty()) {
        return 0.0f;
    }
    TextModule::TextStyle style;
    style.size = TextModule::GlyphCache::ClampSize(static_cast<int>(std::lround(fontSize)));
    style.lineSpacing = lineSpacing;
    const float k = fontSize / static_cast<float>(style.size);
    const RectTransform* rect = GetRectTransform();
    // Divided by k because Measure works at style.size, not at fontSize. Zero means no wrapping.
    const float wrapWidth = (wrap && rect) ? rect->GetRect().width / k : 0.0f;
    return TextModule::TextSystem::Measure(text, style, wrapWidth).y * k;
}

void Text::Draw(DrawContext& context) const
{
    const RectTransform* rect = GetRectTransform();
    if (text.empty() || !rect || !TextModule::TextSystem::IsRunning()) {
        return;
    }
    const float pixels = fontSize * context.PixelScale();
    if (pixels < 1.0f) {
        return;
    }
    const Core::Rect local = rect->GetRect();
    const Core::Rect target = context.ToRenderRect(local);
    CacheKey key;
    key.raster = std::clamp(SnapPixelSize(pixels), TextModule::GlyphCache::MIN_SIZE, TextModule::GlyphCache::MAX_SIZE);
    // Makes up for snapping and clamping: 50 pixels rastered at 52 are drawn at about 0.96.
    const float scale = pixels / static_cast<float>(key.raster);
    // Outline and wrap width are given in raster pixels and scaled down again when drawn, hence
    // the division. At scale 0.96, a 4 pixel outline becomes 4.16 and rounds to 4.
    key.outline = std::min(TextModule::GlyphCache::MAX_OUTLINE,
                           static_cast<int>(std::lround(outlineWidth * context.PixelScale() / scale)));
    key.wrapWidth = wrap ? target.width / scale : 0.0f;
    key.lineSpacing = lineSpacing;
    key.generation = TextModule::TextSystem::Glyphs().Generation();
    key.textVersion = textVersion;
    TextModule::TextLayout& l = const_cast<TextModule::TextLayout&>(LayoutFor(key));

    Core::Color fill = DrawColor();
    fill.a *= context.Alpha();
    Core::Color rim = outlineColor;
    // The outline takes on the fill's alpha, so it fades with the text, and testing the fill alone
    // below is enough to skip drawing.
    rim.a *= fill.a;
    l.style.color = fill;
    l.style.outlineColor = rim;
    l.style.horizontal = horizontal;
    l.style.vertical = vertical;
    if (fill.a <= 0.0f) {
        return;
    }
    TextModule::TextDrawOptions options;
    options.scale = scale;
    if (const auto& clip = context.RenderClip()) {
        options.clipped = true;
        options.clip = *clip;
    }
    TextModule::TextSystem::Draw(context.List(), l, target, options, &context.Device());
}

} // namespace Engine::UI
