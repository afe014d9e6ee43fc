#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/render/DrawList.h"
#include "engine/text/FontFace.h"
#include "engine/text/GlyphCache.h"
#include "engine/text/TextDrawOptions.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextStyle.h"

#include <string_view>

namespace Engine::Render {
class RenderDevice;
}

namespace Engine::Text {

// The game's text: one CJK-capable font found at start, glyphs cached per
// pixel size, UTF-8 measured, wrapped and drawn into a draw list. Lines
// break at spaces and between CJK characters (never before closing
// punctuation such as "，" or "。"), and inside a word too long for the line.
class TextSystem {
public:
    // Finds the font through fontconfig; throws TextError when there is none.
    static void Start();
    static void Start(const FontFace& face);
    static void Stop();
    static bool IsRunning();
    // Throws TextError when not started.
    static GlyphCache& Glyphs();
    static const FontFace& Face();

    // wrapWidth <= 0: lines break only at "\n".
    static TextLayout Layout(std::string_view utf8, const TextStyle& style, float wrapWidth = 0.0f);
    static Core::Vector2 Measure(std::string_view utf8, const TextStyle& style, float wrapWidth = 0.0f);

    // Draws a layout aligned inside `rect` (screen pixels, y down) as its
    // style says. Uses the render system's device unless one is given.
    static void Draw(Render::DrawList& list, const TextLayout& layout, const Core::Rect& rect,
                     const TextDrawOptions& options = {}, Render::RenderDevice* device = nullptr);
    // Lays out (wrapping at the rect's width) and draws.
    static void Draw(Render::DrawList& list, std::string_view utf8, const TextStyle& style, const Core::Rect& rect,
                     const TextDrawOptions& options = {});
    // Draws around a point: the alignment says which side of the text it is on
    // (Center/Middle: the point is the text's centre).
    static void DrawAt(Render::DrawList& list, const TextLayout& layout, Core::Vector2 point,
                       const TextDrawOptions& options = {}, Render::RenderDevice* device = nullptr);
};

} // namespace Engine::Text
