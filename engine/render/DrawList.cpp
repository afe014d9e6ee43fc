/*
 * Collects one pass's geometry as commands that point into shared vertex and index arrays, each
 * with a 64-bit key made from layer, order and position in the list. Flush sorts the keys rather
 * than the commands, joins neighbours that share texture and blend mode into one run, draws each
 * run and empties the list. Keys and commands must grow and be cleared together, because a key
 * holds its command's index. Textures are kept as raw pointers, so they must outlive the Flush
 * that draws them.
 */
#include "engine/render/DrawList.h"

#include "engine/render/PolygonClipper.h"
#include "engine/render/RenderDevice.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Engine::Render {

namespace {

constexpr int QUAD_INDICES[6] = {0, 1, 2, 0, 2, 3};

// Shifts the signed range to 0..65535 so that negatives sort first as unsigned bits: -1 gives
// 32767 and 0 gives 32768. Values outside 16 bits are clamped and so tie with the limit.
std::uint64_t Bias16(int v) { return static_cast<std::uint64_t>(std::clamp(v, -32768, 32767) + 32768); }

// SDL's software renderer draws a screen-aligned textured quad as a blit and
// cannot blit a quarter-turned image (it comes out unrotated). Such quads
// (u changing along a vertical edge, or v along a horizontal one) go down as
// a fan around their centre, which takes the triangle path.
bool IsTransposedRect(const Vertex* q, int n)
{
    if (n != 4) {
        return false;
    }
    bool transposed = false;
    for (int i = 0; i < 4; ++i) {
        const Vertex& a = q[i];
        const Vertex& b = q[(i + 1) % 4];
        const float dx = std::fabs(b.position.x - a.position.x);
        const float dy = std::fabs(b.position.y - a.position.y);
        const float du = std::fabs(b.texCoord.x - a.texCoord.x);
        const float dv = std::fabs(b.texCoord.y - a.texCoord.y);
        const bool vertical = dx < 0.5f;
        const bool horizontal = dy < 0.5f;
        if (!vertical && !horizontal) {
            return false; // not screen-aligned: the triangle path is used anyway
        }
        // An upright or mirrored image changes only u along horizontal edges and only v along
        // vertical ones. After a quarter turn the top edge may run from (0,0) to (0,1), so dv is 1
        // there.
        if ((vertical && du > 1e-6f) || (horizontal && dv > 1e-6f)) {
            transposed = true;
        }
    }
    return transposed;
}

// Screen-aligned quads handed over top-left, top-right, bottom-right,
// bottom-left take SDL's software blit path, several times faster than its
// triangle path; any other corner order takes triangles. Reorders in place.
void CanonicalCorners(Vertex (&q)[4])
{
    const float cx = (q[0].position.x + q[1].position.x + q[2].position.x + q[3].position.x) * 0.25f;
    const float cy = (q[0].position.y + q[1].position.y + q[2].position.y + q[3].position.y) * 0.25f;
    Vertex out[4];
    int filled = 0;
    for (const Vertex& v : q) {
        const bool right = v.position.x > cx;
        const bool bottom = v.position.y > cy;
        // Slots run clockwise on screen from the top left: a corner right of and below the centre
        // goes to 2. Vertices move whole, with their texture coordinates, so a mirrored quad stays
        // mirrored.
        const int slot = bottom ? (right ? 2 : 3) : (right ? 1 : 0);
        out[slot] = v;
        filled |= 1 << slot;
    }
    // All four bits set means each slot got exactly one corner. A quad with no width or height
    // fills fewer slots and keeps its given order.
    if (filled == 0xF) {
        for (int i = 0; i < 4; ++i) {
            q[i] = out[i];
        }
    }
}

bool IsScreenAligned(const Vertex (&q)[4])
{
    for (int i = 0; i < 4; ++i) {
        const Vertex& a = q[i];
        const Vertex& b = q[(i + 1) % 4];
        // An edge that moves half a pixel or more on both axes is slanted, and one such edge is
        // enough to rule the quad out.
        if (std::fabs(b.position.x - a.position.x) >= 0.5f && std::fabs(b.position.y - a.position.y) >= 0.5f) {
            return false;
        }
    }
    return true;
}

} // namespace

DrawList::DrawList()
{
    commands.reserve(1024);
    keys.reserve(1024);
    vertices.reserve(4096);
}

VertexColor DrawList::ToVertexColor(Core::Color c)
{
    auto ch = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

// Call this before pushing the command, since the current size is the index the command will get.
// The third command at layer 0, order 0 gets 0x8000800000000002.
std::uint64_t DrawList::NextKey(int layer, int order)
{
    // layer | order | submission index: sorting keys sorts commands.
    return (Bias16(layer) << 48) | (Bias16(order) << 32) | static_cast<std::uint64_t>(commands.size());
}

void DrawList::AddQuad(int layer, int order, SDL_Texture* texture, BlendMode blend, const Vertex (&corners)[4])
{
    // Untextured quads have no image to turn, so they skip this test.
    if (texture != nullptr && IsTransposedRect(corners, 4)) {
        AddCentredFan(layer, order, texture, blend, corners, 4);
        return;
    }
    Vertex q[4] = {corners[0], corners[1], corners[2], corners[3]};
    if (IsScreenAligned(q)) {
        CanonicalCorners(q);
    }
    keys.push_back(NextKey(layer, order));
    // An index count of 0 tells Flush to use QUAD_INDICES.
    commands.push_back({texture, static_cast<std::uint32_t>(vertices.size()), 4, 0, 0, blend});
    vertices.insert(vertices.end(), q, q + 4);
}

void DrawList::AddQuadClipped(int layer, int order, SDL_Texture* texture, BlendMode blend, const Vertex (&corners)[4],
                              const Core::Rect& clip)
{
    Vertex out[PolygonClipper::MAX_VERTICES];
    const int n = PolygonClipper::Clip(corners, 4, clip, out);
    // Fewer than three corners enclose no area.
    if (n < 3) {
        return;
    }
    if (texture != nullptr && IsTransposedRect(out, n)) {
        AddCentredFan(layer, order, texture, blend, out, n);
        return;
    }
    int idx[(PolygonClipper::MAX_VERTICES - 2) * 3];
    int m = 0;
    // Fans out from corner 0, which relies on the clipped shape being convex. Five corners give
    // (0,1,2), (0,2,3) and (0,3,4): n - 2 triangles, the size idx allows for.
    for (int i = 1; i + 1 < n; ++i) {
        idx[m++] = 0;
        idx[m++] = i;
        idx[m++] = i + 1;
    }
    AddMesh(layer, order, texture, blend, std::span<const Vertex>(out, static_cast<std::size_t>(n)),
            std::span<const int>(idx, static_cast<std::size_t>(m)));
}

// Adds a centre vertex holding the mean position, texture coordinate and colour, then joins it to
// each edge. For a rectangle the mean is the true centre, so the texture maps as before. Four
// corners become 5 vertices and 4 triangles.
void DrawList::AddCentredFan(int layer, int order, SDL_Texture* texture, BlendMode blend, const Vertex* poly, int n)
{
    Vertex v[PolygonClipper::MAX_VERTICES + 1];
    int idx[PolygonClipper::MAX_VERTICES * 3];
    float x = 0, y = 0, u = 0, w = 0, r = 0, g = 0, b = 0, a = 0;
    for (int i = 0; i < n; ++i) {
        v[i] = poly[i];
        x += poly[i].position.x;
        y += poly[i].position.y;
        u += poly[i].texCoord.x;
        w += poly[i].texCoord.y;
        r += poly[i].color.r;
        g += poly[i].color.g;
        b += poly[i].color.b;
        a += poly[i].color.a;
        idx[i * 3] = n;
        idx[i * 3 + 1] = i;
        // The modulo closes the fan: with n = 4 the last triangle is (4, 3, 0).
        idx[i * 3 + 2] = (i + 1) % n;
    }
    const float inv = 1.0f / static_cast<float>(n);
    auto ch = [inv](float sum) { return static_cast<std::uint8_t>(std::lround(sum * inv)); };
    v[n] = {{x * inv, y * inv}, {ch(r), ch(g), ch(b), ch(a)}, {u * inv, w * inv}};
    AddMesh(layer, order, texture, blend, std::span<const Vertex>(v, static_cast<std::size_t>(n + 1)),
            std::span<const int>(idx, static_cast<std::size_t>(n * 3)));
}

void DrawList::AddMesh(int layer, int order, SDL_Texture* texture, BlendMode blend, std::span<const Vertex> verts,
                       std::span<const int> idx)
{
    // Returning on empty indices also keeps the count of 0 reserved for plain quads.
    if (verts.empty() || idx.empty()) {
        return;
    }
    keys.push_back(NextKey(layer, order));
    commands.push_back({texture, static_cast<std::uint32_t>(vertices.size()), static_cast<std::uint32_t>(verts.size()),
                        static_cast<std::uint32_t>(indices.size()), static_cast<std::uint32_t>(idx.size()), blend});
    vertices.insert(vertices.end(), verts.begin(), verts.end());
    // Indices stay local to this mesh; Flush offsets them once it knows where the vertices land in
    // a run.
    indices.insert(indices.end(), idx.begin(), idx.end());
}

void DrawList::AddRect(int layer, int order, const Core::Rect& r, Core::Color color)
{
    const VertexColor c = ToVertexColor(color);
    const Vertex q[4] = {{{r.XMin(), r.YMin()}, c, {0, 0}},
                         {{r.XMax(), r.YMin()}, c, {0, 0}},
                         {{r.XMax(), r.YMax()}, c, {0, 0}},
                         {{r.XMin(), r.YMax()}, c, {0, 0}}};
    AddQuad(layer, order, nullptr, BlendMode::Alpha, q);
}

void DrawList::AddCircle(int layer, int order, Core::Vector2 centre, float radius, Core::Color color, int segments)
{
    if (radius <= 0.0f) {
        return;
    }
    if (segments <= 0) {
        // Larger circles get more segments: radius 40 gives 30, while anything below 16 gets 12
        // and anything from 128 up gets 96.
        segments = std::clamp(static_cast<int>(radius * 0.75f), 12, 96);
    }
    const VertexColor c = ToVertexColor(color);
    std::vector<Vertex> v;
    std::vector<int> idx;
    v.reserve(static_cast<std::size_t>(segments) + 1);
    idx.reserve(static_cast<std::size_t>(segments) * 3);
    v.push_back({{centre.x, centre.y}, c, {0, 0}});
    for (int i = 0; i < segments; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(segments);
        v.push_back({{centre.x + std::cos(a) * radius, centre.y + std::sin(a) * radius}, c, {0, 0}});
        idx.push_back(0);
        idx.push_back(1 + i);
        // The last segment wraps to rim vertex 1, so no duplicate closing vertex is needed.
        idx.push_back(1 + (i + 1) % segments);
    }
    AddMesh(layer, order, nullptr, BlendMode::Alpha, v, idx);
}

void DrawList::Clear()
{
    // Clearing a vector keeps its capacity, so later frames can refill without allocating.
    commands.clear();
    keys.clear();
    vertices.clear();
    indices.clear();
}

void DrawList::Flush(RenderDevice& device)
{
    device.Stats().commands += static_cast<std::uint32_t>(commands.size());
    if (commands.empty()) {
        return;
    }
    // Submission indices sit in the low 32 bits, so the keys alone say the order.
    if (!std::is_sorted(keys.begin(), keys.end())) {
        // The submission index makes each key unique, so an unstable sort still keeps equal layer
        // and order in submission order.
        std::sort(keys.begin(), keys.end());
    }
    runVertices.clear();
    runIndices.clear();
    SDL_Texture* runTexture = nullptr;
    BlendMode runBlend = BlendMode::Alpha;
    auto flushRun = [&]() {
        // The first command may differ from the starting texture and blend, which calls this with
        // nothing gathered yet.
        if (!runIndices.empty()) {
            device.DrawGeometry(runTexture, runBlend, runVertices.data(), static_cast<int>(runVertices.size()),
                                runIndices.data(), static_cast<int>(runIndices.size()));
        }
        runVertices.clear();
        runIndices.clear();
    };
    for (const std::uint64_t key : keys) {
        const Command& cmd = commands[static_cast<std::size_t>(key & 0xFFFFFFFFu)];
        // Merging looks at neighbours in sorted order only, so textures A, B, A take three calls.
        // Joining the two A runs would change what is drawn on top.
        if (cmd.texture != runTexture || cmd.blend != runBlend) {
            flushRun();
            runTexture = cmd.texture;
            runBlend = cmd.blend;
        }
        // Taken before the vertices are appended, so it is where this command starts in the run. A
        // second quad has base 4 and draws 4,5,6 and 4,6,7.
        const int base = static_cast<int>(runVertices.size());
        runVertices.insert(runVertices.end(), vertices.begin() + cmd.firstVertex,
                           vertices.begin() + cmd.firstVertex + cmd.vertexCount);
        if (cmd.indexCount == 0) {
            for (int i : QUAD_INDICES) {
                runIndices.push_back(base + i);
            }
        } else {
            for (std::uint32_t i = 0; i < cmd.indexCount; ++i) {
                runIndices.push_back(base + indices[cmd.firstIndex + i]);
            }
        }
    }
    // No texture change follows the last run, so it has to be drawn here.
    flushRun();
    Clear();
}

} // namespace Engine::Render
