/*
 * Cuts a polygon to a rectangle in four passes, one half-plane each: x minimum, x maximum, y
 * minimum, y maximum. Each pass feeds the next through two stack buffers used in turn, and a
 * vertex made on a cut takes its position, uv and colour from the same interpolation factor.
 */
#include "engine/render/PolygonClipper.h"

#include <cmath>
#include <cstdint>

namespace Engine::Render {

namespace {

Vertex Lerp(const Vertex& a, const Vertex& b, float t)
{
    auto ch = [t](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>(
            std::lround(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t));
    };
    Vertex v;
    v.position = {a.position.x + (b.position.x - a.position.x) * t, a.position.y + (b.position.y - a.position.y) * t};
    v.texCoord = {a.texCoord.x + (b.texCoord.x - a.texCoord.x) * t, a.texCoord.y + (b.texCoord.y - a.texCoord.y) * t};
    v.color = {ch(a.color.r, b.color.r), ch(a.color.g, b.color.g), ch(a.color.b, b.color.b), ch(a.color.a, b.color.a)};
    return v;
}

// One half-plane: keeps points where sign * (coord - limit) >= 0.
template <class Coord>
int ClipEdge(const Vertex* in, int n, Vertex* out, float limit, float sign, Coord coord)
{
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const Vertex& cur = in[i];
        // Adding n keeps the index from going negative: at i = 0 the predecessor is the last
        // vertex.
        const Vertex& prev = in[(i + n - 1) % n];
        const float dc = sign * (coord(cur) - limit);
        const float dp = sign * (coord(prev) - limit);
        if (dc >= 0.0f) {
            if (dp < 0.0f && m < PolygonClipper::MAX_VERTICES) {
                // The signs differ here, so the divisor is not zero. From x = -2 to x = 6 with
                // limit 0, t = -2 / -8 = 0.25, which lands on 0.
                out[m++] = Lerp(prev, cur, dp / (dp - dc));
            }
            if (m < PolygonClipper::MAX_VERTICES) {
                out[m++] = cur;
            }
        } else if (dp >= 0.0f && m < PolygonClipper::MAX_VERTICES) {
            out[m++] = Lerp(prev, cur, dp / (dp - dc));
        }
    }
    return m;
}

} // namespace

int PolygonClipper::Clip(const Vertex* in, int count, const Core::Rect& rect, Vertex* out)
{
    // Each half-plane adds at most one vertex to a convex polygon, so 8 grow to 12 at most.
    Vertex a[MAX_VERTICES];
    Vertex b[MAX_VERTICES];
    const auto px = [](const Vertex& v) { return v.position.x; };
    const auto py = [](const Vertex& v) { return v.position.y; };
    int n = ClipEdge(in, count, a, rect.XMin(), 1.0f, px);
    n = ClipEdge(a, n, b, rect.XMax(), -1.0f, px);
    n = ClipEdge(b, n, a, rect.YMin(), 1.0f, py);
    n = ClipEdge(a, n, out, rect.YMax(), -1.0f, py);
    return n >= 3 ? n : 0;
}

} // namespace Engine::Render
