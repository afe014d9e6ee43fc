/*
 * Rasterises the glyphs of one face on demand and packs their ink into an atlas. Get clamps its
 * arguments, looks the glyph up and on a miss has Render draw it with a font handle from FontFor.
 * Plain and outlined forms are separate entries. Clear swaps in an empty atlas and raises the
 * generation, by which holders of copied glyphs learn that their regions are out of date; the font
 * handles stay open until the destructor.
 */
#include "engine/text/GlyphCache.h"

#include "engine/render/Image.h"
#include "engine/text/TextError.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace Engine::Text {

namespace {

constexpr int PAGE_SIZE = 1024;

// Code points fill the low 21 bits (up to 0x10FFFF), the size the next 12, the outline the rest.
// Get clamps size and outline first, so the fields cannot overlap.
std::uint64_t GlyphKey(char32_t cp, int size, int outline)
{
    return static_cast<std::uint64_t>(cp) | (static_cast<std::uint64_t>(size) << 21) |
        (static_cast<std::uint64_t>(outline) << 33);
}

} // namespace

int GlyphCache::ClampSize(int pixelSize) { return std::clamp(pixelSize, MIN_SIZE, MAX_SIZE); }

GlyphCache::GlyphCache(FontFace f) : face(std::move(f)), atlas(std::make_unique<Render::TextureAtlas>(PAGE_SIZE, 1))
{
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        throw TextError(std::string("cannot start the font renderer: ") + TTF_GetError());
    }
    FontFor(16, 0); // fail now, not at the first label
}

GlyphCache::~GlyphCache()
{
    for (auto& [key, font] : fonts) {
        TTF_CloseFont(font);
    }
}

// The outline is a setting of the open font, so each pair of size and outline has its own handle
// and the plain one keeps its metrics.
TTF_Font* GlyphCache::FontFor(int size, int outline)
{
    const std::uint32_t key = static_cast<std::uint32_t>(size) | (static_cast<std::uint32_t>(outline) << 16);
    if (auto it = fonts.find(key); it != fonts.end()) {
        return it->second;
    }
    TTF_Font* font = TTF_OpenFontIndex(face.path.c_str(), size, face.index);
    if (font == nullptr) {
        throw TextError("cannot open font " + face.path + " (face " + std::to_string(face.index) +
                        "): " + TTF_GetError());
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (outline > 0) {
        TTF_SetFontOutline(font, outline);
    }
    fonts.emplace(key, font);
    return font;
}

FontMetrics GlyphCache::Metrics(int pixelSize)
{
    TTF_Font* f = FontFor(ClampSize(pixelSize), 0);
    FontMetrics m;
    m.ascent = TTF_FontAscent(f);
    // SDL_ttf reports the descent as a negative number below the baseline.
    m.descent = -TTF_FontDescent(f);
    m.height = m.ascent + m.descent;
    m.lineSkip = std::max(TTF_FontLineSkip(f), m.height);
    return m;
}

int GlyphCache::Kerning(int pixelSize, char32_t previous, char32_t current)
{
    return TTF_GetFontKerningSizeGlyphs32(FontFor(ClampSize(pixelSize), 0), previous, current);
}

bool GlyphCache::Provides(char32_t cp) { return TTF_GlyphIsProvided32(FontFor(16, 0), cp) != 0; }

const Glyph& GlyphCache::Get(char32_t cp, int pixelSize, int outline)
{
    const int size = ClampSize(pixelSize);
    outline = std::clamp(outline, 0, MAX_OUTLINE);
    const std::uint64_t key = GlyphKey(cp, size, outline);
    if (auto it = glyphs.find(key); it != glyphs.end()) {
        return it->second;
    }
    // Checked before rendering, so the new glyph lands in the fresh atlas. Clear also ends the
    // life of references returned by earlier calls.
    if (atlas->PageCount() > MAX_PAGES) {
        Clear();
    }
    return glyphs.emplace(key, Render(cp, size, outline)).first->second;
}

Glyph GlyphCache::Render(char32_t cp, int size, int outline)
{
    TTF_Font* fill = FontFor(size, 0);
    if (TTF_GlyphIsProvided32(fill, cp) == 0) {
        // A missing character becomes a hollow square, or a question mark if the font lacks that
        // too. Get stores the result under the character asked for, so the substitution is not
        // repeated.
        cp = TTF_GlyphIsProvided32(fill, U'\u25A1') != 0 ? U'\u25A1' : U'?';
    }
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    TTF_GlyphMetrics32(fill, cp, &minx, &maxx, &miny, &maxy, &advance);
    Glyph g;
    g.advance = advance;
    if (cp == U' ' || cp == U'\u3000' || cp == U'\t') {
        return g;
    }
    TTF_Font* font = FontFor(size, outline);
    SDL_Surface* s = TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255});
    if (s == nullptr) {
        return g;
    }
    const Render::Image img = Render::Image::FromSurface(s);
    SDL_FreeSurface(s);
    // SDL_ttf puts the pen at (max(0, -minx), ascent) of the plain glyph,
    // moved by the outline width when outlined.
    const int originX = std::max(0, -minx) + outline;
    const int originY = TTF_FontAscent(fill) + outline;
    int x0 = img.Width(), y0 = img.Height(), x1 = -1, y1 = -1;
    for (int y = 0; y < img.Height(); ++y) {
        const std::uint32_t* row = img.Row(y);
        for (int x = 0; x < img.Width(); ++x) {
            // The top byte is alpha; the loop finds the smallest box around the visible pixels, so
            // empty margins take no atlas space.
            if ((row[x] >> 24) != 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    if (x1 < 0) {
        return g; // nothing inked
    }
    const Render::Image ink = img.SubImage(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
    g.region = atlas->Add(ink);
    // With minx -2 and outline 1 the origin is column 3, so ink starting at column 0 gets offsetX
    // -3.
    g.offsetX = x0 - originX;
    g.offsetY = y0 - originY;
    return g;
}

void GlyphCache::Clear()
{
    glyphs.clear();
    retired.push_back(std::move(atlas));
    atlas = std::make_unique<Render::TextureAtlas>(PAGE_SIZE, 1);
    ++generation;
}

} // namespace Engine::Text
