#include "engine/platform/AdsSimulationOverlay.h"
#include "engine/platform/AdsRewardedAd.h"
#include "engine/platform/AdsRewardedAdListener.h"
#include "engine/platform/AdsSimulation.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/RenderDevice.h"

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
    EXPECT_GT(Image::Red(start.At(2, 2)), 20);
    const int full = BarLength(start);
    EXPECT_GT(full, W / 2);

    sdk.Tick(2.0f);
    const int half = BarLength(Frame());
    EXPECT_NEAR(half, full / 2, 3);

    sdk.Tick(1.0f);
    EXPECT_NEAR(BarLength(Frame()), full / 4, 3);

    sdk.Tick(1.0f);
    EXPECT_FALSE(sdk.IsShowing());
    EXPECT_EQ(Image::Red(Frame().At(2, 2)), 255);
}
