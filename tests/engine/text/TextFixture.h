/*
 * Renders text tests into a small offscreen frame and measures what was drawn. The fixture starts
 * text once per suite and rendering once per test, so text is running before a device exists.
 * Render flushes a draw list onto black and returns the captured image, which InkOf reduces to a
 * pixel count and a bounding box.
 */
#pragma once

#include "engine/core/FrameLoop.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/text/TextSystem.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace TextTest {

using namespace Engine;
using Core::Color;

// Ink extents of the pixels that differ from the background.
struct Ink {
    int count = 0;
    // The box starts inverted so that the first ink pixel sets all four bounds. Without ink it
    // stays inverted, so check count before using the extents or centres.
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    float CentreX() const { return (x0 + x1) * 0.5f; }
    float CentreY() const { return (y0 + y1) * 0.5f; }
};

inline Ink InkOf(const Render::Image& img, std::uint32_t background, Core::Rect area = {0, 0, 1e9f, 1e9f})
{
    Ink ink;
    const int xs = std::max(0, static_cast<int>(area.x));
    const int ys = std::max(0, static_cast<int>(area.y));
    // The far edges are exclusive and cut to the image; the default 1e9 still fits an int.
    const int xe = std::min(img.Width(), static_cast<int>(area.XMax()));
    const int ye = std::min(img.Height(), static_cast<int>(area.YMax()));
    for (int y = ys; y < ye; ++y) {
        for (int x = xs; x < xe; ++x) {
            // Alpha is forced to opaque on both sides, so only colour decides.
            if ((img.At(x, y) | 0xFF000000u) != (background | 0xFF000000u)) {
                ++ink.count;
                ink.x0 = std::min(ink.x0, x);
                ink.y0 = std::min(ink.y0, y);
                ink.x1 = std::max(ink.x1, x);
                ink.y1 = std::max(ink.y1, y);
            }
        }
    }
    return ink;
}

// A 320 x 200 offscreen target with a black background and the system font.
class TextFixture : public ::testing::Test {
protected:
    static constexpr int W = 320;
    static constexpr int H = 200;

    static void SetUpTestSuite() { Text::TextSystem::Start(); }
    static void TearDownTestSuite() { Text::TextSystem::Stop(); }

    void SetUp() override
    {
        Core::FrameLoop::Reset();
        Render::RenderDeviceConfig config;
        config.width = W;
        config.height = H;
        Render::RenderSystem::Start(config);
    }
    void TearDown() override
    {
        Core::FrameLoop::Reset();
        Render::RenderSystem::Stop();
    }

    // Draws whatever `draw` adds to a draw list onto a black frame.
    template <class F>
    Render::Image Render(F draw)
    {
        Render::RenderDevice& device = *Render::RenderSystem::Device();
        device.BeginFrame(Color::Black());
        Render::DrawList list;
        draw(list);
        list.Flush(device);
        return device.Capture();
    }
};

} // namespace TextTest
