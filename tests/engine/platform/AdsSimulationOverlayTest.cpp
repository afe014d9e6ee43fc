/*
 * Draws a simulated rewarded-ad video over a plain red frame on an offscreen device and judges the
 * result from captured pixels. The fixture loads an ad with no delay, so a test only has to call
 * Show, move time on with Tick and take another picture through Frame. Two tests use small frames
 * to check the dimming and the countdown bar. The last one starts the render and text systems
 * itself, because it needs real glyphs, and checks where the hint's ink lands.
 */
#include "engine/platform/AdsSimulationOverlay.h"
#include "engine/platform/AdsRewardedAd.h"
#include "engine/platform/AdsRewardedAdListener.h"
#include "engine/platform/AdsSimulation.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/text/TextSystem.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Engine::Platform;
using Engine::Render::DrawList;
using Engine::Render::Image;
using Engine::Render::RenderDevice;

namespace {

constexpr int W = 320;
constexpr int H = 180;

class AdsOverlay : public ::testing::Test {
protected:
    AdsOverlay()
    {
        Engine::Render::RenderDeviceConfig config;
        config.backend = Engine::Render::RenderBackend::Offscreen;
        config.width = W;
        config.height = H;
        device = std::make_unique<RenderDevice>(config);
        AdsSimulation::Settings settings;
        settings.loadSeconds = 0.0f;
        settings.videoSeconds = 4.0f;
        sdk.SetSettings(settings);
        sdk.Start(nullptr, "app");
        ad = sdk.CreateRewardedAd("r", std::make_shared<AdsRewardedAdListener>());
        ad->Load();
        // With a load time of zero, a tick of zero length is enough to finish the load, so Show
        // works at once and none of the video's four seconds are used up.
        sdk.Tick(0.0f);
    }

    // The game's frame (plain red), then the overlay over it.
    Image Frame()
    {
        device->BeginFrame({1.0f, 0.0f, 0.0f, 1.0f});
        DrawList list;
        AdsSimulationOverlay::Draw(sdk, list, W, H);
        list.Flush(*device);
        return device->Capture();
    }

    // The undimmed game is pure red, so red alone would take it for white; asking for blue as well
    // tells the bar from the background.
    static bool IsWhite(std::uint32_t argb) { return Image::Red(argb) > 230 && Image::Blue(argb) > 230; }

    // The longest run of white pixels in any row: the countdown bar.
    static int BarLength(const Image& img)
    {
        int best = 0;
        for (int y = 0; y < img.Height(); ++y) {
            int run = 0;
            for (int x = 0; x < img.Width(); ++x) {
                run = IsWhite(img.At(x, y)) ? run + 1 : 0;
                best = std::max(best, run);
            }
        }
        return best;
    }

    std::unique_ptr<RenderDevice> device;
    AdsSimulation sdk;
    std::shared_ptr<AdsRewardedAd> ad;
};

} // namespace

TEST_F(AdsOverlay, NothingIsDrawnWithoutAVideo)
{
    // An empty list is a stronger demand than an unchanged picture: even an invisible quad would
    // fail here.
    DrawList list;
    AdsSimulationOverlay::Draw(sdk, list, W, H);
    EXPECT_TRUE(list.Empty());
    const Image img = Frame();
    EXPECT_EQ(Image::Red(img.At(5, 5)), 255);
}

TEST_F(AdsOverlay, TheVideoDimsTheGameAndItsBarEmptiesWithTheCountdown)
{
    ad->Show();
    ASSERT_TRUE(sdk.IsShowing());
    const Image start = Frame();
    // The game shows through darkened at the edge.
    EXPECT_LT(Image::Red(start.At(2, 2)), 100);
    // The lower bound rules out a solid black cover: the red must be dimmed, not gone.
    EXPECT_GT(Image::Red(start.At(2, 2)), 20);
    const int full = BarLength(start);
    EXPECT_GT(full, W / 2);

    // Two of four seconds are gone, so half the bar is left. The three pixels of tolerance take up
    // edge rounding and the integer division.
    sdk.Tick(2.0f);
    const int half = BarLength(Frame());
    EXPECT_NEAR(half, full / 2, 3);

    sdk.Tick(1.0f);
    EXPECT_NEAR(BarLength(Frame()), full / 4, 3);

    // The fourth second ends the video, and the corner must be back to full red.
    sdk.Tick(1.0f);
    EXPECT_FALSE(sdk.IsShowing());
    EXPECT_EQ(Image::Red(Frame().At(2, 2)), 255);
}

TEST(AdsOverlayText, ALongHintIsDrawnSmallerOnItsOwnLineRightOfThePips)
{
    // The game's size: one pip per second still to watch, then the hint.
    constexpr int width = 960;
    constexpr int height = 540;
    constexpr int seconds = 5;
    Engine::Render::RenderDeviceConfig config;
    config.backend = Engine::Render::RenderBackend::Offscreen;
    config.width = width;
    config.height = height;
    // Glyphs are uploaded to the render system's device.
    Engine::Render::RenderSystem::Start(config);
    RenderDevice& device = *Engine::Render::RenderSystem::Device();
    Engine::Text::TextSystem::Start();
    AdsSimulation sdk;
    AdsSimulation::Settings settings;
    settings.loadSeconds = 0.0f;
    settings.videoSeconds = static_cast<float>(seconds);
    sdk.SetSettings(settings);
    // Four lines' worth at the hint's size, as a wordier language may give.
    sdk.SetVideoTexts("Skip", "Watch {0} more seconds of this video to earn the reward; skipping it now earns nothing");
    sdk.Start(nullptr, "app");
    auto ad = sdk.CreateRewardedAd("r", std::make_shared<AdsRewardedAdListener>());
    ad->Load();
    sdk.Tick(0.0f);
    ad->Show();
    ASSERT_TRUE(sdk.IsShowing());

    device.BeginFrame({1.0f, 0.0f, 0.0f, 1.0f});
    DrawList list;
    AdsSimulationOverlay::Draw(sdk, list, width, height);
    list.Flush(device);
    // The capture has to come before the Stop calls, since the device belongs to the render
    // system; the checks below read only the image.
    const Image img = device.Capture();
    Engine::Text::TextSystem::Stop();
    Engine::Render::RenderSystem::Stop();

    // Where the pips and the hint's line stand (as the overlay lays them out).
    const AdsSimulationOverlay::Layout l = AdsSimulationOverlay::Compute(width, height);
    // These repeat the overlay's own proportions and must change with them. With a bar 10 high, a
    // pip is 15, the line starts 3.75 above the pips' top and is 22.5 high, and five pips push the
    // hint 120 to the right of the picture's left edge.
    const float pip = l.bar.height * 1.5f;
    const float lineTop = l.bar.YMax() + l.pad - pip * 0.25f;
    const float lineBottom = lineTop + pip * 1.5f;
    const float hintLeft = l.picture.x + seconds * pip * 1.6f;
    // The hint's light ink on the dark panel; the pips are brighter, the dimmed game darker.
    const auto ink = [](std::uint32_t argb) { return Image::Red(argb) > 90 && Image::Red(argb) < 230; };
    int onItsLine = 0;
    int astray = 0;
    for (int y = static_cast<int>(l.bar.YMax()) + 1; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!ink(img.At(x, y))) {
                continue;
            }
            // One pixel of slack on three sides allows for soft glyph edges; the left side has
            // none, so ink reaching into the pips counts as astray.
            if (y >= lineTop - 1.0f && y <= lineBottom + 1.0f && x >= hintLeft && x <= l.picture.XMax() + 1.0f) {
                ++onItsLine;
            } else {
                ++astray;
            }
        }
    }
    EXPECT_GT(onItsLine, 200) << "the hint is drawn";
    EXPECT_EQ(astray, 0) << "no ink off the hint's line: not wrapped, not over the pips";
}
