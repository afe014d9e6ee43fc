#pragma once

#include "engine/core/Rect.h"
#include "engine/render/Vertex.h"

namespace Engine::Render {

// Cuts a convex polygon of textured, coloured vertices to an axis-aligned
// rectangle (Sutherland-Hodgman), interpolating uv and colour along cut edges.
class PolygonClipper {
public:
    static constexpr int MAX_VERTICES = 16;

    // Writes at most MAX_VERTICES vertices to `out`; returns their count (0 when
    // nothing is inside). `count` must be at most 8.
    static int Clip(const Vertex* in, int count, const Core::Rect& rect, Vertex* out);
};

} // namespace Engine::Render
