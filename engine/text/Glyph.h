#pragma once

#include "engine/render/TextureAtlas.h"

namespace Engine::Text {

// One rasterised glyph in the glyph atlas. The bitmap's top-left sits at
// (pen x + offsetX, baseline + offsetY), y down; blank glyphs (spaces) have
// no region (page -1) and only advance.
struct Glyph {
    Render::AtlasRegion region;
    int offsetX = 0;
    int offsetY = 0;
    int advance = 0;
};

} // namespace Engine::Text
