#pragma once

#include "engine/render/Vertex.h"

#include <span>
#include <vector>

namespace Engine::Render {

// SDL's software rasteriser interpolates texture coordinates in 32-bit
// integers: a texel coordinate times twice the triangle's area in half
// pixels. A large triangle that samples far into a big atlas page (a
// stretched panel at 1920 x 1080, a big flipped sprite) overflows that and
// reads or writes outside the surfaces. Such triangles are cut into smaller
// ones with the same texture mapping before they reach SDL. Screen-aligned
// quads of one colour, handed over as the draw list's canonical corner pairs,
// are blitted by SDL instead and stay whole.
class TriangleSplitter {
public:
    // What the rasteriser's product may reach, with a factor of two to spare.
    static constexpr double LIMIT = 1073741824.0;
    // Cuts no triangle more than this many times (4^depth pieces).
    static constexpr int MAX_DEPTH = 8;

    // The product the rasteriser forms for one triangle of a texture this size.
    static double Load(const Vertex& a, const Vertex& b, const Vertex& c, int textureWidth, int textureHeight);

    // Whether any triangle (or a non-finite vertex) needs Split.
    static bool Needed(std::span<const Vertex> vertices, std::span<const int> indices, int textureWidth,
                       int textureHeight);

    // The same picture as safe triangles: vertices copied, triangles over the
    // limit cut at their edge midpoints until under it, triangles with a
    // non-finite vertex dropped. `outIndices` index `outVertices`.
    static void Split(std::span<const Vertex> vertices, std::span<const int> indices, int textureWidth,
                      int textureHeight, std::vector<Vertex>& outVertices, std::vector<int>& outIndices);
};

} // namespace Engine::Render
