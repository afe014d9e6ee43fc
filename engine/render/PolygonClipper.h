#pragma once

#include "engine/core/Rect.h"

#include <SDL_render.h>

namespace Engine::Render {

// Cuts a convex polygon of textured, coloured vertices to an axis-aligned
// rectangle (Sutherland-Hodgman), interpolating uv and colour along cut edges.
class PolygonClipper {
public:
    static constexpr int MAX_VERTICES = 16;

    // Writes at most MAX_VERTICES vertices to `out`; returns their count (0 when
    // nothing is inside). `count` must be at most 8.
    static int Clip(const SDL_Vertex* in, int count, const Core::Rect& rect, SDL_Vertex* out);
};

} // namespace Engine::Render
