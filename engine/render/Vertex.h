#pragma once

#include <cstdint>

namespace Engine::Render {

struct VertexPoint {
    float x;
    float y;
};

// A colour as vertices carry it: a byte per channel.
struct VertexColor {
    std::uint8_t r;
    std::uint8_t g;
    std::uint8_t b;
    std::uint8_t a;
};

// One corner of textured, coloured geometry, in screen pixels. It has the
// renderer's own vertex layout (checked where the two meet), so a frame's
// vertices reach the renderer without a copy.
struct Vertex {
    VertexPoint position;
    VertexColor color;
    VertexPoint texCoord;
};

} // namespace Engine::Render
