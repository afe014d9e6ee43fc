#pragma once

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/render/BlendMode.h"
#include "engine/render/Vertex.h"

#include <cstdint>
#include <span>
#include <vector>

struct SDL_Texture;

namespace Engine::Render {

class RenderDevice;

// Geometry of one frame pass, in screen pixels. Commands are drawn sorted by
// (sorting layer value, order in layer, submission) and consecutive commands
// that share a texture and blend mode become one geometry call, so
// a crowd drawn from one atlas costs a handful of calls.
class DrawList {
public:
    DrawList();

    // Four corners in winding order (e.g. top-left, top-right, bottom-right, bottom-left).
    void AddQuad(int layer, int order, SDL_Texture* texture, BlendMode blend, const Vertex (&corners)[4]);
    // As AddQuad, cut to `clip` (screen pixels); nothing is added when outside.
    void AddQuadClipped(int layer, int order, SDL_Texture* texture, BlendMode blend, const Vertex (&corners)[4],
                        const Core::Rect& clip);
    // Any triangle list; indices are local to `vertices`.
    void AddMesh(int layer, int order, SDL_Texture* texture, BlendMode blend, std::span<const Vertex> vertices,
                 std::span<const int> indices);

    // Flat-colour primitives (debug drawing, UI panels, tests).
    void AddRect(int layer, int order, const Core::Rect& screenRect, Core::Color color);
    void AddCircle(int layer, int order, Core::Vector2 centre, float radius, Core::Color color, int segments = 0);

    // Sorts, draws and empties the list.
    void Flush(RenderDevice& device);
    void Clear();

    std::size_t CommandCount() const { return commands.size(); }
    bool Empty() const { return commands.empty(); }

    static VertexColor ToVertexColor(Core::Color c);

private:
    struct Command {
        SDL_Texture* texture;
        std::uint32_t firstVertex;
        std::uint32_t vertexCount;
        std::uint32_t firstIndex;
        std::uint32_t indexCount; // 0: a quad with implied indices
        BlendMode blend;
    };
    std::uint64_t NextKey(int layer, int order);
    void AddCentredFan(int layer, int order, SDL_Texture* texture, BlendMode blend, const Vertex* polygon, int count);

    std::vector<Command> commands;
    std::vector<std::uint64_t> keys;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    // Scratch for flushing runs, kept to avoid reallocating every frame.
    std::vector<Vertex> runVertices;
    std::vector<int> runIndices;
};

} // namespace Engine::Render
