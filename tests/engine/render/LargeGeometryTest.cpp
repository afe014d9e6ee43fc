// Large textured geometry deep in a big texture at 1920 x 1080: SDL's software
// rasteriser overflows its texture interpolation on such triangles (a
// stretched menu panel faulted this way), so the device cuts them first.
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"
#include "engine/render/TriangleSplitter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

using namespace Engine;
using Render::TriangleSplitter;
using Render::Vertex;

constexpr int WIDTH = 1920;
constexpr int HEIGHT = 1080;
constexpr int PAGE = 2048;
// A 48 x 48 cell near the page's far corner, as an atlas page holds a panel.
constexpr float U0 = 1955.0f / PAGE, U1 = 2003.0f / PAGE, V0 = 1535.0f / PAGE, V1 = 1583.0f / PAGE;
const Render::VertexColor WHITE{255, 255, 255, 255};

Vertex At(float x, float y, float u, float v, Render::VertexColor c = WHITE) { return {{x, y}, c, {u, v}}; }

// Orange cell in a blue page, so a wrong texel shows as the wrong colour.
Render::Image Page()
{
    Render::Image page(PAGE, PAGE, Render::Image::Pack(0, 0, 255, 255));
    for (int y = 1535; y < 1583; ++y) {
        for (int x = 1955; x < 2003; ++x) {
            page.Set(x, y, Render::Image::Pack(255, 128, 0, 255));
        }
    }
    return page;
}

struct Shape {
    const char* name;
    std::function<void(Render::DrawList&, SDL_Texture*)> add;
};

class LargeGeometryTest : public ::testing::TestWithParam<Shape> {};

TEST_P(LargeGeometryTest, DrawsWithoutFaultingAndSamplesTheRightTexels)
{
    Render::RenderDeviceConfig config;
    config.backend = Render::RenderBackend::Offscreen;
    config.width = WIDTH;
    config.height = HEIGHT;
    Render::RenderDevice device(config);
    Render::Texture texture(device, Page());
    device.BeginFrame(Core::Color::Black());
    Render::DrawList list;
    GetParam().add(list, texture.Handle());
    list.Flush(device);
    const Render::Image frame = device.Capture();
    // Every sampled pixel comes from the orange cell: blue means a texel
    // outside it was read, black means nothing was drawn there.
    for (int y = 60; y < HEIGHT - 60; y += 97) {
        for (int x = 60; x < WIDTH - 60; x += 101) {
            const Core::Color c = frame.ColorAt(x, y);
            ASSERT_GT(c.r, 0.9f) << GetParam().name << " at " << x << "," << y;
            ASSERT_LT(c.b, 0.1f) << GetParam().name << " at " << x << "," << y;
        }
    }
}

void Quad(Render::DrawList& list, SDL_Texture* t, float u0, float u1, float v0, float v1)
{
    const Vertex q[4] = {At(0, 0, u0, v0), At(WIDTH, 0, u1, v0), At(WIDTH, HEIGHT, u1, v1), At(0, HEIGHT, u0, v1)};
    list.AddQuad(0, 0, t, Render::BlendMode::Alpha, q);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, LargeGeometryTest,
    ::testing::Values(Shape{"a full-screen quad (blitted)", [](auto& l, auto* t) { Quad(l, t, U0, U1, V0, V1); }},
                      Shape{"a mirrored full-screen quad", [](auto& l, auto* t) { Quad(l, t, U1, U0, V0, V1); }},
                      Shape{"a quad with a colour gradient",
                            [](auto& l, auto* t) {
                                const Render::VertexColor warm{255, 250, 250, 255};
                                const Vertex q[4] = {At(0, 0, U0, V0), At(WIDTH, 0, U1, V0, warm),
                                                     At(WIDTH, HEIGHT, U1, V1), At(0, HEIGHT, U0, V1)};
                                l.AddQuad(0, 0, t, Render::BlendMode::Alpha, q);
                            }},
                      Shape{"a quad turned a little",
                            [](auto& l, auto* t) {
                                // Larger than the screen so it still covers it turned.
                                const float c = std::cos(0.2f), s = std::sin(0.2f);
                                Vertex q[4];
                                const float xs[4] = {-1400, 1400, 1400, -1400}, ys[4] = {-1400, -1400, 1400, 1400};
                                const float us[4] = {U0, U1, U1, U0}, vs[4] = {V0, V0, V1, V1};
                                for (int i = 0; i < 4; ++i) {
                                    q[i] = At(960 + c * xs[i] - s * ys[i], 540 + s * xs[i] + c * ys[i], us[i], vs[i]);
                                }
                                l.AddQuad(0, 0, t, Render::BlendMode::Alpha, q);
                            }},
                      Shape{"two loose triangles, as the UI hands a panel over",
                            [](auto& l, auto* t) {
                                const Vertex v[6] = {At(0, HEIGHT, U0, V1), At(0, 0, U0, V0),
                                                     At(WIDTH, 0, U1, V0),  At(0, HEIGHT, U0, V1),
                                                     At(WIDTH, 0, U1, V0),  At(WIDTH, HEIGHT, U1, V1)};
                                const int idx[6] = {0, 1, 2, 3, 4, 5};
                                l.AddMesh(0, 0, t, Render::BlendMode::Alpha, v, idx);
                            }}),
    [](const auto& info) { return std::to_string(info.index); });

// The pieces cover the triangle exactly, each under the limit, and map the
// texture as the whole did (the texture coordinate is the same affine
// function of the position), so the picture does not change.
TEST(TriangleSplitterTest, PiecesStayUnderTheLimitAndKeepTheMapping)
{
    const Vertex a = At(-10, 1080, U0, V1), b = At(-10, -40, U0, V0), c = At(1930, -40, U1, V0);
    ASSERT_GE(TriangleSplitter::Load(a, b, c, PAGE, PAGE), TriangleSplitter::LIMIT);
    const std::vector<Vertex> v = {a, b, c};
    const std::vector<int> idx = {0, 1, 2};
    ASSERT_TRUE(TriangleSplitter::Needed(v, idx, PAGE, PAGE));
    std::vector<Vertex> out;
    std::vector<int> outIdx;
    TriangleSplitter::Split(v, idx, PAGE, PAGE, out, outIdx);
    ASSERT_GT(outIdx.size(), 3u);
    EXPECT_FALSE(TriangleSplitter::Needed(out, outIdx, PAGE, PAGE));

    auto area = [](const Vertex& p, const Vertex& q, const Vertex& r) {
        return 0.5 *
            std::fabs((q.position.x - p.position.x) * (r.position.y - p.position.y) -
                      (q.position.y - p.position.y) * (r.position.x - p.position.x));
    };
    // u depends on x alone and v on y alone in this triangle.
    auto u = [](float x) { return U0 + (U1 - U0) * (x + 10.0f) / 1940.0f; };
    auto vv = [](float y) { return V0 + (V1 - V0) * (y + 40.0f) / 1120.0f; };
    double covered = 0.0;
    for (std::size_t i = 0; i < outIdx.size(); i += 3) {
        const Vertex& p = out[static_cast<std::size_t>(outIdx[i])];
        const Vertex& q = out[static_cast<std::size_t>(outIdx[i + 1])];
        const Vertex& r = out[static_cast<std::size_t>(outIdx[i + 2])];
        covered += area(p, q, r);
        for (const Vertex* x : {&p, &q, &r}) {
            EXPECT_NEAR(x->texCoord.x, u(x->position.x), 1e-5f);
            EXPECT_NEAR(x->texCoord.y, vv(x->position.y), 1e-5f);
        }
    }
    EXPECT_NEAR(covered, area(a, b, c), 1e-3 * area(a, b, c));
}

TEST(TriangleSplitterTest, SmallTrianglesAndBlittedQuadsPassAsTheyAreAndBrokenOnesAreDropped)
{
    // A sprite-sized triangle far into the page is fine.
    const std::vector<Vertex> small = {At(0, 0, U0, V0), At(64, 0, U1, V0), At(64, 64, U1, V1)};
    EXPECT_FALSE(TriangleSplitter::Needed(small, std::vector<int>{0, 1, 2}, PAGE, PAGE));
    // A full-screen canonical quad is blitted, whatever its size.
    const std::vector<Vertex> quad = {At(0, 0, U0, V0), At(WIDTH, 0, U1, V0), At(WIDTH, HEIGHT, U1, V1),
                                      At(0, HEIGHT, U0, V1)};
    EXPECT_FALSE(TriangleSplitter::Needed(quad, std::vector<int>{0, 1, 2, 0, 2, 3}, PAGE, PAGE));
    // The same corners joined the other way round take the triangle path.
    EXPECT_TRUE(TriangleSplitter::Needed(quad, std::vector<int>{0, 1, 3, 1, 2, 3}, PAGE, PAGE));

    std::vector<Vertex> broken = small;
    broken[1].position.x = std::nanf("");
    const std::vector<int> idx = {0, 1, 2};
    EXPECT_TRUE(TriangleSplitter::Needed(broken, idx, PAGE, PAGE));
    std::vector<Vertex> out;
    std::vector<int> outIdx;
    TriangleSplitter::Split(broken, idx, PAGE, PAGE, out, outIdx);
    EXPECT_TRUE(outIdx.empty());
}

} // namespace
