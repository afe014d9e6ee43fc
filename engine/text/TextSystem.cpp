/*
 * Runs text for the whole program: it owns the one glyph cache, breaks UTF-8 text into lines and
 * queues the glyphs as textured quads. Start has to come before Layout, which reads metrics and
 * glyphs from the cache and records its generation. Draw compares that generation with the cache's
 * and skips an outdated layout. Measure is a layout reduced to its size, and DrawAt turns an
 * anchor point into a rectangle for Draw.
 */
#include "engine/text/TextSystem.h"

#include "engine/core/FrameHooks.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/text/FontLocator.h"
#include "engine/text/TextError.h"
#include "engine/text/Utf8.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace Engine::Text {

namespace {

struct State {
    std::unique_ptr<GlyphCache> cache;
    // 0 means that no hook is registered; Start and Stop both rely on this.
    Core::FrameHookId endHook = 0;
};

// Never destroyed, like the render system's state: text components may
// outlive static destruction order.
State& S()
{
    static State* state = new State;
    return *state;
}

// CJK punctuation such as U+3002 falls in these ranges too, so a line may break after it.
// CanBreakBetween asks IsClosing about the next character first, which rules out a break before
// it.
bool IsCjk(char32_t c)
{
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
        (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FA1F);
}

// Characters a line must not start with.
bool IsClosing(char32_t c)
{
    switch (c) {
    case U'，':
    case U'。':
    case U'、':
    case U'！':
    case U'？':
    case U'；':
    case U'：':
    case U'）':
    case U'》':
    case U'」':
    case U'』':
    case U'】':
    case U'〕':
    case U'…':
    case U'～':
    case U'·':
    case U',':
    case U'.':
    case U'!':
    case U'?':
    case U';':
    case U':':
    case U')':
    case U']':
    case U'%':
        return true;
    default:
        return false;
    }
}

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }

// A line may break between `before` and `c`: after spaces and around CJK
// characters, but never right before closing punctuation or at a space.
bool CanBreakBetween(char32_t before, char32_t c)
{
    if (IsSpace(c) || IsClosing(c)) {
        return false;
    }
    return IsSpace(before) || IsCjk(c) || IsCjk(before);
}

} // namespace

void TextSystem::Start() { Start(FontLocator::Find()); }

void TextSystem::Start(const FontFace& face)
{
    State& s = S();
    // Built before the hook is touched: if the font cannot be opened, the exception leaves the
    // previous state as it was.
    s.cache = std::make_unique<GlyphCache>(face);
    if (s.endHook == 0) {
        // The hook looks the cache up when it runs instead of capturing it, so one registration
        // still serves after a second Start replaces the cache.
        s.endHook = Core::FrameHooks::Add(Core::FramePhase::EndOfFrame, [] {
            if (S().cache) {
                S().cache->ReleaseRetired();
            }
        });
    }
}

void TextSystem::Stop()
{
    State& s = S();
    if (s.endHook != 0) {
        Core::FrameHooks::Remove(s.endHook);
        s.endHook = 0;
    }
    s.cache.reset();
}

bool TextSystem::IsRunning() { return S().cache != nullptr; }

GlyphCache& TextSystem::Glyphs()
{
    if (!S().cache) {
        throw TextError("text has not been started (TextSystem::Start)");
    }
    return *S().cache;
}

const FontFace& TextSystem::Face() { return Glyphs().Face(); }

// Works in two passes. The first collects items line by line, wrapping as it goes; the second
// gives them pen positions and baselines and drops those without a picture. A wrapWidth of 0 or
// less turns wrapping off, leaving only the line feeds in the text.
TextLayout TextSystem::Layout(std::string_view utf8, const TextStyle& style, float wrapWidth)
{
    GlyphCache& cache = Glyphs();
    const int size = GlyphCache::ClampSize(style.size);
    const int outline = std::clamp(style.outlineWidth, 0, GlyphCache::MAX_OUTLINE);
    const FontMetrics m = cache.Metrics(size);
    TextLayout out;
    out.style = style;
    out.lineHeight = static_cast<float>(m.lineSkip) * style.lineSpacing;

    struct Item {
        char32_t cp;
        Glyph glyph;
        Glyph rim;
        float advance;
    };
    std::vector<std::vector<Item>> lines(1);
    // Index in the current line before which it may break; 0 = none yet.
    std::size_t breakAt = 0;
    float pen = 0.0f;
    char32_t prev = 0;

    // Measures up to the last character that is not a space, so trailing spaces do not shift
    // centred or right-aligned lines. Leading spaces do count.
    auto lineWidth = [](const std::vector<Item>& line) {
        float w = 0.0f;
        float end = 0.0f;
        for (const Item& it : line) {
            w += it.advance;
            if (!IsSpace(it.cp)) {
                end = w;
            }
        }
        return end;
    };

    for (char32_t cp : Utf8::Decode(utf8)) {
        if (cp == U'\r') {
            continue;
        }
        if (cp == U'\n') {
            lines.emplace_back();
            breakAt = 0;
            pen = 0.0f;
            // Stops the first character of the new line from being kerned against the last one of
            // the old.
            prev = 0;
            continue;
        }
        std::vector<Item>& line = lines.back();
        const bool space = IsSpace(cp);
        // Tested before the width check, so the break may fall right before the current character;
        // then nothing is carried over.
        if (!line.empty() && CanBreakBetween(line.back().cp, cp)) {
            breakAt = line.size();
        }
        Item item{cp, cache.Get(cp, size, 0), outline > 0 ? cache.Get(cp, size, outline) : Glyph{}, 0.0f};
        const float kern = prev != 0 ? static_cast<float>(cache.Kerning(size, prev, cp)) : 0.0f;
        item.advance = static_cast<float>(item.glyph.advance) + kern;
        // Spaces may run past the edge, and the first character of a line is accepted at any
        // width, so a very narrow box still makes progress.
        if (wrapWidth > 0.0f && !space && !line.empty() && pen + item.advance > wrapWidth) {
            std::vector<Item> carry;
            // Take a width of 40 and advances of 20: in "中文，" the comma would reach 60. No break
            // is allowed before it, so breakAt is still 1 and "文" moves down with it, giving "中"
            // and "文，". When breakAt is 0 the line stays as it is and only the current character
            // moves, which splits a long word.
            if (breakAt > 0) {
                carry.assign(line.begin() + static_cast<std::ptrdiff_t>(breakAt), line.end());
                line.resize(breakAt);
            }
            // A new line drops the spaces it would start with.
            while (!carry.empty() && IsSpace(carry.front().cp)) {
                carry.erase(carry.begin());
            }
            lines.push_back(std::move(carry));
            breakAt = 0;
            pen = 0.0f;
            // The carried characters now begin a line, so the pen and the break position are
            // worked out afresh from them.
            const std::vector<Item>& moved = lines.back();
            for (std::size_t i = 0; i < moved.size(); ++i) {
                if (i > 0 && CanBreakBetween(moved[i - 1].cp, moved[i].cp)) {
                    breakAt = i;
                }
                pen += moved[i].advance;
            }
            item.advance = static_cast<float>(item.glyph.advance); // no kerning across the break
        }
        // Goes through lines.back() because the push_back above may have moved the lines and left
        // the reference named line dangling.
        lines.back().push_back(item);
        pen += item.advance;
        prev = cp;
    }

    for (std::size_t li = 0; li < lines.size(); ++li) {
        TextLayout::Line line;
        line.baseline = static_cast<float>(m.ascent) + static_cast<float>(li) * out.lineHeight;
        line.firstGlyph = out.glyphs.size();
        float x = 0.0f;
        for (const Item& it : lines[li]) {
            // Blank items take no entry in the glyph list, but their advance still moves x, so the
            // gap remains.
            if (it.glyph.region.page >= 0 || it.rim.region.page >= 0) {
                out.glyphs.push_back({it.glyph, it.rim, x, line.baseline, static_cast<int>(li)});
            }
            x += it.advance;
        }
        line.glyphCount = out.glyphs.size() - line.firstGlyph;
        line.width = lineWidth(lines[li]);
        out.width = std::max(out.width, line.width);
        out.lines.push_back(line);
    }
    // The last line adds the font's height, not a full line step: three lines with a step of 30
    // and a height of 26 make 86. There is at least one line even for empty text, so the
    // subtraction cannot wrap round.
    out.height = static_cast<float>(out.lines.size() - 1) * out.lineHeight + static_cast<float>(m.height);
    out.generation = cache.Generation();
    return out;
}

Core::Vector2 TextSystem::Measure(std::string_view utf8, const TextStyle& style, float wrapWidth)
{
    return Layout(utf8, style, wrapWidth).Size();
}

void TextSystem::Draw(Render::DrawList& list, const TextLayout& layout, const Core::Rect& rect,
                      const TextDrawOptions& options, Render::RenderDevice* device)
{
    if (device == nullptr) {
        device = Render::RenderSystem::Device();
    }
    if (device == nullptr || !device->CanDraw() || layout.glyphs.empty()) {
        return;
    }
    GlyphCache& cache = Glyphs();
    if (layout.generation != cache.Generation()) {
        return; // its glyphs are gone; the caller lays out again next frame
    }
    Render::TextureAtlas& atlas = cache.Atlas();
    const float scale = options.scale;
    const TextStyle& style = layout.style;
    float top = rect.y;
    if (style.vertical == VerticalAlignment::Middle) {
        top += (rect.height - layout.height * scale) * 0.5f;
    } else if (style.vertical == VerticalAlignment::Bottom) {
        top += rect.height - layout.height * scale;
    }
    // At natural size the corners are rounded to whole pixels, so glyph pixels line up with screen
    // pixels. Scaled text keeps its fractions, so it moves smoothly while it grows.
    const bool snap = std::fabs(scale - 1.0f) < 1e-4f;
    auto quad = [&](const Glyph& g, float penX, float baseline, float lineLeft, Render::VertexColor colour) {
        const float x = rect.x + lineLeft + (penX + static_cast<float>(g.offsetX)) * scale;
        const float y = top + (baseline + static_cast<float>(g.offsetY)) * scale;
        const float x0 = snap ? std::round(x) : x;
        const float y0 = snap ? std::round(y) : y;
        // Measured from the rounded corner, so rounding moves the quad without changing its size.
        const float x1 = x0 + static_cast<float>(g.region.width) * scale;
        const float y1 = y0 + static_cast<float>(g.region.height) * scale;
        const float pw = static_cast<float>(atlas.PageWidth(g.region.page));
        const float ph = static_cast<float>(atlas.PageHeight(g.region.page));
        const float u0 = static_cast<float>(g.region.x) / pw;
        const float v0 = static_cast<float>(g.region.y) / ph;
        const float u1 = static_cast<float>(g.region.x + g.region.width) / pw;
        const float v1 = static_cast<float>(g.region.y + g.region.height) / ph;
        const Render::Vertex q[4] = {{{x0, y0}, colour, {u0, v0}},
                                     {{x1, y0}, colour, {u1, v0}},
                                     {{x1, y1}, colour, {u1, v1}},
                                     {{x0, y1}, colour, {u0, v1}}};
        SDL_Texture* tex = atlas.PageTexture(*device, g.region.page).Handle();
        if (options.clipped) {
            list.AddQuadClipped(options.layer, options.order, tex, Render::BlendMode::Alpha, q, options.clip);
        } else {
            list.AddQuad(options.layer, options.order, tex, Render::BlendMode::Alpha, q);
        }
    };
    // Offset of a line within the rectangle: a 60 wide line centred in 100 starts at 20. It turns
    // negative when the line is wider, so the overflow is shared by both sides or, right-aligned,
    // goes to the left.
    auto lineLeft = [&](const TextLayout::Line& line) {
        switch (style.horizontal) {
        case HorizontalAlignment::Center:
            return (rect.width - line.width * scale) * 0.5f;
        case HorizontalAlignment::Right:
            return rect.width - line.width * scale;
        default:
            return 0.0f;
        }
    };
    // Rims first, so every letter's fill sits above every neighbour's rim.
    if (style.outlineWidth > 0) {
        const Render::VertexColor rim = Render::DrawList::ToVertexColor(style.outlineColor);
        for (const TextLayout::Line& line : layout.lines) {
            const float left = lineLeft(line);
            for (std::size_t i = 0; i < line.glyphCount; ++i) {
                const auto& pg = layout.glyphs[line.firstGlyph + i];
                if (pg.outline.region.page >= 0) {
                    quad(pg.outline, pg.x, pg.baseline, left, rim);
                }
            }
        }
    }
    const Render::VertexColor fill = Render::DrawList::ToVertexColor(style.color);
    for (const TextLayout::Line& line : layout.lines) {
        const float left = lineLeft(line);
        for (std::size_t i = 0; i < line.glyphCount; ++i) {
            const auto& pg = layout.glyphs[line.firstGlyph + i];
            // An entry may have a rim but no fill, since Layout keeps a glyph if either has a
            // region.
            if (pg.glyph.region.page >= 0) {
                quad(pg.glyph, pg.x, pg.baseline, left, fill);
            }
        }
    }
}

void TextSystem::Draw(Render::DrawList& list, std::string_view utf8, const TextStyle& style, const Core::Rect& rect,
                      const TextDrawOptions& options)
{
    // The wrap width is in unscaled units: a 300 wide rectangle at scale 2 wraps at 150, which
    // fills it once drawn. The test avoids dividing by zero.
    const float wrap = options.scale > 0.0f ? rect.width / options.scale : rect.width;
    Draw(list, Layout(utf8, style, wrap), rect, options);
}

// The point is the anchor named by the style's alignment: centred text 80 wide at x 200 gets a box
// from 160 to 280 minus 40, that is 240. The box has exactly the scaled size of the layout, so
// Draw adds no vertical shift and shorter lines are still aligned within it.
void TextSystem::DrawAt(Render::DrawList& list, const TextLayout& layout, Core::Vector2 point,
                        const TextDrawOptions& options, Render::RenderDevice* device)
{
    const float w = layout.width * options.scale;
    const float h = layout.height * options.scale;
    float x = point.x;
    float y = point.y;
    if (layout.style.horizontal == HorizontalAlignment::Center) {
        x -= w * 0.5f;
    } else if (layout.style.horizontal == HorizontalAlignment::Right) {
        x -= w;
    }
    if (layout.style.vertical == VerticalAlignment::Middle) {
        y -= h * 0.5f;
    } else if (layout.style.vertical == VerticalAlignment::Bottom) {
        y -= h;
    }
    Draw(list, layout, {x, y, w, h}, options, device);
}

} // namespace Engine::Text
