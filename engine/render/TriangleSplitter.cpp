/*
 * Finds triangles whose area and texture reach are too large for SDL's software rasteriser and
 * cuts them into smaller ones. Needed is the cheap test that tells whether a batch has to be
 * rebuilt, and Split does the rebuilding. Both walk the indices three at a time and apply the same
 * finite, pair and load checks, so a change to one walk must be made in the other.
 */
#include "engine/render/TriangleSplitter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace Engine::Render {

namespace {

// Colours are bytes and need no check. A NaN position would make every load comparison false:
// Needed would pass the triangle, and Split would cut it to full depth.
bool Finite(const Vertex& v)
{
    return std::isfinite(v.position.x) && std::isfinite(v.position.y) && std::isfinite(v.texCoord.x) &&
        std::isfinite(v.texCoord.y);
}

bool SameColor(const Vertex& a, const Vertex& b)
{
    return a.color.r == b.color.r && a.color.g == b.color.g && a.color.b == b.color.b && a.color.a == b.color.a;
}

// Triangles (a, b, c) and (a, c, d) of one colour over corners top-left,
// top-right, bottom-right, bottom-left, with the texture square to the
// screen: the pair SDL's software renderer turns into a blit.
bool IsBlittedPair(std::span<const Vertex> v, const int* first, const int* second)
{
    if (second[0] != first[0] || second[1] != first[2]) {
        return false;
    }
    const Vertex& a = v[static_cast<std::size_t>(first[0])];
    const Vertex& b = v[static_cast<std::size_t>(first[1])];
    const Vertex& c = v[static_cast<std::size_t>(first[2])];
    const Vertex& d = v[static_cast<std::size_t>(second[2])];
    // The strict comparisons reject empty rectangles and ones whose corners run backwards, which
    // then go through the load test like other triangles.
    const bool rect = a.position.y == b.position.y && b.position.x == c.position.x && c.position.y == d.position.y &&
        d.position.x == a.position.x && a.position.x < b.position.x && a.position.y < d.position.y;
    const bool square = a.texCoord.y == b.texCoord.y && b.texCoord.x == c.texCoord.x && c.texCoord.y == d.texCoord.y &&
        d.texCoord.x == a.texCoord.x;
    return rect && square && SameColor(a, b) && SameColor(a, c) && SameColor(a, d);
}

Vertex Midpoint(const Vertex& a, const Vertex& b)
{
    // The sum is formed as int, so it cannot wrap, and halves round up: 0 and 255 give 128. The
    // order of the two ends does not matter, so triangles sharing an edge get the same midpoint.
    auto mid = [](std::uint8_t x, std::uint8_t y) { return static_cast<std::uint8_t>((x + y + 1) / 2); };
    return {
        {(a.position.x + b.position.x) * 0.5f, (a.position.y + b.position.y) * 0.5f},
        {mid(a.color.r, b.color.r), mid(a.color.g, b.color.g), mid(a.color.b, b.color.b), mid(a.color.a, b.color.a)},
        {(a.texCoord.x + b.texCoord.x) * 0.5f, (a.texCoord.y + b.texCoord.y) * 0.5f}};
}

void Emit(const Vertex& a, const Vertex& b, const Vertex& c, int w, int h, int depth, std::vector<Vertex>& out,
          std::vector<int>& idx)
{
    // Each cut quarters the area and cannot raise the largest texture coordinate, so the load
    // falls to a quarter or less. At MAX_DEPTH the piece is emitted whatever its load, which
    // bounds one triangle to 65536 pieces.
    if (depth >= TriangleSplitter::MAX_DEPTH || TriangleSplitter::Load(a, b, c, w, h) < TriangleSplitter::LIMIT) {
        const int base = static_cast<int>(out.size());
        out.push_back(a);
        out.push_back(b);
        out.push_back(c);
        idx.push_back(base);
        idx.push_back(base + 1);
        idx.push_back(base + 2);
        return;
    }
    const Vertex ab = Midpoint(a, b);
    const Vertex bc = Midpoint(b, c);
    const Vertex ca = Midpoint(c, a);
    Emit(a, ab, ca, w, h, depth + 1, out, idx);
    Emit(ab, b, bc, w, h, depth + 1, out, idx);
    Emit(ca, bc, c, w, h, depth + 1, out, idx);
    // The middle piece; its corner order keeps the winding of the original.
    Emit(ab, bc, ca, w, h, depth + 1, out, idx);
}

} // namespace

double TriangleSplitter::Load(const Vertex& a, const Vertex& b, const Vertex& c, int w, int h)
{
    // Positions in half pixels: the cross product grows by four.
    const double cross = (static_cast<double>(b.position.x) - a.position.x) * (c.position.y - a.position.y) -
        (static_cast<double>(b.position.y) - a.position.y) * (c.position.x - a.position.x);
    double texel = 0.0;
    for (const Vertex* v : {&a, &b, &c}) {
        texel = std::max({texel, std::fabs(static_cast<double>(v->texCoord.x) * w),
                          std::fabs(static_cast<double>(v->texCoord.y) * h)});
    }
    // Half of a 1920 x 1080 rectangle has a cross product of 2073600. Times 4 and a texel reach of
    // 2048 that is 16986931200, over LIMIT; two rounds of cuts bring it to 1061683200, just under.
    // The floor of 1 keeps the area in the result when the texture reach is zero.
    return 4.0 * std::fabs(cross) * std::max(texel, 1.0);
}

bool TriangleSplitter::Needed(std::span<const Vertex> v, std::span<const int> idx, int w, int h)
{
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        const Vertex& a = v[static_cast<std::size_t>(idx[i])];
        const Vertex& b = v[static_cast<std::size_t>(idx[i + 1])];
        const Vertex& c = v[static_cast<std::size_t>(idx[i + 2])];
        if (!Finite(a) || !Finite(b) || !Finite(c)) {
            // Reported as needing work so that Split gets to drop it.
            return true;
        }
        if (Load(a, b, c, w, h) >= LIMIT) {
            if (i + 5 < idx.size() && IsBlittedPair(v, &idx[i], &idx[i + 3])) {
                // Together with the loop's own step this passes over both triangles of the pair.
                i += 3;
                continue;
            }
            return true;
        }
    }
    return false;
}

void TriangleSplitter::Split(std::span<const Vertex> v, std::span<const int> idx, int w, int h,
                             std::vector<Vertex>& out, std::vector<int>& outIdx)
{
    // Every source vertex is copied first, so triangles that stay whole keep their indices and
    // pieces are appended behind them. `out` must not be the storage behind `v`, which is still
    // read below.
    out.assign(v.begin(), v.end());
    outIdx.clear();
    outIdx.reserve(idx.size());
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        const Vertex& a = v[static_cast<std::size_t>(idx[i])];
        const Vertex& b = v[static_cast<std::size_t>(idx[i + 1])];
        const Vertex& c = v[static_cast<std::size_t>(idx[i + 2])];
        if (!Finite(a) || !Finite(b) || !Finite(c)) {
            continue;
        }
        // The fourth corner needs no finite check: each of its coordinates has to equal one of a
        // corner already checked.
        const bool pair = i + 5 < idx.size() && IsBlittedPair(v, &idx[i], &idx[i + 3]);
        if (pair || Load(a, b, c, w, h) < LIMIT) {
            const std::size_t n = pair ? 6 : 3;
            // A pair is copied as six consecutive indices, because the blit depends on its two
            // triangles staying adjacent and in order.
            outIdx.insert(outIdx.end(), idx.begin() + static_cast<std::ptrdiff_t>(i),
                          idx.begin() + static_cast<std::ptrdiff_t>(i + n));
            i += n - 3;
            continue;
        }
        Emit(a, b, c, w, h, 0, out, outIdx);
    }
}

} // namespace Engine::Render
