// Ground tiles laid edge to edge at any sub-pixel offset: the software
// rasteriser blits screen-aligned quads, and the seam between two tiles must
// not leave a column (or row) of the background showing.
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine;
using Render::Vertex;

constexpr int WIDTH = 320;
constexpr int HEIGHT = 180;
const Render::VertexColor WHITE{255, 255, 255, 255};

Vertex At(float x, float y, float u, float v) { return {{x, y}, WHITE, {u, v}}; }

struct Layout {
    const char* name;
    bool across; // tiles side by side (else stacked)
};

class TileSeamTest : public ::testing::TestWithParam<Layout> {};

TEST_P(TileSeamTest, TilesMeetWithoutAGapAtAnySubPixelOffset)
{
    Render::RenderDeviceConfig config;
    config.backend = Render::RenderBackend::Offscreen;
    config.width = WIDTH;
    config.height = HEIGHT;
    Render::RenderDevice device(config);
    Render::Texture texture(device, Render::Image(16, 16, Render::Image::Pack(0, 200, 0, 255)));
    const bool across = GetParam().across;
    for (int step = 0; step < 40; ++step) {
        // Tile sizes and an origin that are not whole pixels, as a camera following the player puts them.
        const float origin = -7.3f + 0.137f * static_cast<float>(step);
        const float size = 61.7f + 0.05f * static_cast<float>(step);
        device.BeginFrame(Core::Color{0.0f, 0.0f, 1.0f, 1.0f});
        Render::DrawList list;
        for (int i = 0; i < 7; ++i) {
            const float a = origin + size * static_cast<float>(i);
            const float b = origin + size * static_cast<float>(i + 1);
            Vertex corners[4];
            if (across) {
                corners[0] = At(a, -1.0f, 0, 0);
                corners[1] = At(b, -1.0f, 1, 0);
                corners[2] = At(b, HEIGHT + 1.0f, 1, 1);
                corners[3] = At(a, HEIGHT + 1.0f, 0, 1);
            } else {
                corners[0] = At(-1.0f, a, 0, 0);
                corners[1] = At(WIDTH + 1.0f, a, 1, 0);
                corners[2] = At(WIDTH + 1.0f, b, 1, 1);
                corners[3] = At(-1.0f, b, 0, 1);
            }
            list.AddQuad(0, i, texture.Handle(), Render::BlendMode::Alpha, corners);
        }
        list.Flush(device);
        const Render::Image frame = device.Capture();
        const int length = across ? WIDTH : HEIGHT;
        for (int p = 0; p < length; ++p) {
            const Core::Color c = across ? frame.ColorAt(p, HEIGHT / 2) : frame.ColorAt(WIDTH / 2, p);
            ASSERT_LT(c.b, 0.1f) << GetParam().name << ": background at pixel " << p << " with tiles of " << size
                                 << " from " << origin;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, TileSeamTest,
                         ::testing::Values(Layout{"side by side", true}, Layout{"stacked", false}),
                         [](const auto& info) { return std::to_string(info.index); });

} // namespace
