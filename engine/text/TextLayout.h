#pragma once

#include "engine/core/Vector2.h"
#include "engine/text/Glyph.h"
#include "engine/text/TextStyle.h"

#include <cstdint>
#include <vector>

namespace Engine::Text {

// Text broken into lines and placed glyph by glyph, relative to the top-left
// of its box, in pixels (y down). Alignment inside the box is applied when it
// is drawn into a rectangle.
struct TextLayout {
    struct PlacedGlyph {
        Glyph glyph;
        Glyph outline; // region page -1 when the style has no outline
        float x = 0; // pen position
        float baseline = 0;
        int line = 0;
    };
    struct Line {
        float width = 0;
        float baseline = 0;
        std::size_t firstGlyph = 0;
        std::size_t glyphCount = 0;
    };

    std::vector<PlacedGlyph> glyphs;
    std::vector<Line> lines;
    float width = 0; // widest line
    float height = 0; // all lines
    float lineHeight = 0;
    TextStyle style;
    std::uint32_t generation = 0; // of the glyph cache it was made with

    Core::Vector2 Size() const { return {width, height}; }
    int LineCount() const { return static_cast<int>(lines.size()); }
};

} // namespace Engine::Text
