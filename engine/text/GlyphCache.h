#pragma once

#include "engine/render/TextureAtlas.h"
#include "engine/text/FontFace.h"
#include "engine/text/FontMetrics.h"
#include "engine/text/Glyph.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace Engine::Text {

// Glyphs of one font face, rendered once per pixel size (and outline width)
// into a shared atlas of white coverage that draws tint by vertex colour.
class GlyphCache {
public:
    static constexpr int MIN_SIZE = 4;
    static constexpr int MAX_SIZE = 256;
    static constexpr int MAX_OUTLINE = 16;
    // Beyond this many atlas pages the cache starts over (sizes that come and go).
    static constexpr int MAX_PAGES = 8;

    // Throws TextError when the face cannot be opened.
    explicit GlyphCache(FontFace face);
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    const Glyph& Get(char32_t codepoint, int pixelSize, int outline = 0);
    FontMetrics Metrics(int pixelSize);
    int Kerning(int pixelSize, char32_t previous, char32_t current);
    bool Provides(char32_t codepoint);

    Render::TextureAtlas& Atlas() { return *atlas; }
    std::size_t GlyphCount() const { return glyphs.size(); }
    // Bumped when the cache starts over; layouts made earlier must be redone.
    std::uint32_t Generation() const { return generation; }
    const FontFace& Face() const { return face; }
    // Drops every glyph; the old atlas lives until ReleaseRetired (end of
    // frame), since draws already queued still point at its textures.
    void Clear();
    void ReleaseRetired() { retired.clear(); }

    static int ClampSize(int pixelSize);

private:
    TTF_Font* FontFor(int pixelSize, int outline);
    Glyph Render(char32_t codepoint, int pixelSize, int outline);

    FontFace face;
    std::unordered_map<std::uint32_t, TTF_Font*> fonts;
    std::unordered_map<std::uint64_t, Glyph> glyphs;
    std::unique_ptr<Render::TextureAtlas> atlas;
    std::vector<std::unique_ptr<Render::TextureAtlas>> retired;
    std::uint32_t generation = 0;
};

} // namespace Engine::Text
