/*
 * Tests what leaves the renderer and what it keeps between frames: screenshots, reading back from
 * a window, rejected sizes, cached dissolve variants and material properties. Tests built on
 * RenderFixture draw whole engine frames and inspect the captured image or the painter's cache.
 * The others create their own device or render system, and the window test must also stop the
 * system it started. Cache tests compare build counts before and after, since a repeated build
 * would not show in the picture.
 */
#include "RenderFixture.h"

#include "engine/core/FrameHooks.h"
#include "engine/render/DissolveCache.h"
#include "engine/render/RenderError.h"
#include "engine/render/SpritePainter.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

namespace RenderTest {

// A load failure is recorded with ADD_FAILURE because the fatal assertions need a void function;
// the caller gets a default image back. The surface belongs to this function and is freed once the
// image has been made from it.
Render::Image LoadPng(const std::string& path)
{
    SDL_Surface* s = IMG_Load(path.c_str());
    if (s == nullptr) {
        ADD_FAILURE() << "cannot load " << path << ": " << IMG_GetError();
        return {};
    }
    Render::Image img = Render::Image::FromSurface(s);
    SDL_FreeSurface(s);
    return img;
}

using DeviceTest = RenderFixture;

TEST_F(DeviceTest, RequestedScreenshotHoldsTheFinishedFrame)
{
    AddSprite("red_square", {-2, 0, 0});
    // Screen-space drawing after the world is part of the frame too.
    const auto hook = Core::FrameHooks::Add(
        Core::FramePhase::Render,
        [] {
            // Covers x 150 to 190 and y 10 to 30 in pixels, so the check at (170, 20) falls in its
            // middle.
            Render::RenderSystem::ScreenList().AddRect(0, 0, {150, 10, 40, 20}, Color::Blue());
        },
        100);
    const std::string path = "render_device_test.png";
    // A file left by an earlier run would let the test pass without a new screenshot.
    std::filesystem::remove(path);
    Render::RenderSystem::RequestScreenshot(path);
    const Render::Image frame = Frame();
    // The lambda would otherwise run in every later frame, including the second one below.
    Core::FrameHooks::Remove(hook);

    const Render::Image shot = LoadPng(path);
    ASSERT_EQ(shot.Width(), SIZE);
    ASSERT_EQ(shot.Height(), SIZE);
    for (int y = 0; y < SIZE; y += 7) {
        for (int x = 0; x < SIZE; x += 7) {
            // Alpha is forced to opaque on the frame's side, so the saved file must be opaque and
            // match in red, green and blue. The step of 7 samples 29 x 29 pixels.
            ASSERT_EQ(shot.At(x, y), frame.At(x, y) | 0xFF000000u) << x << "," << y;
        }
    }
    // World x -2 at 20 pixels per unit is 100 - 40 = 60.
    EXPECT_TRUE(Near(shot.ColorAt(60, 100), Color::Red()));
    EXPECT_TRUE(Near(shot.ColorAt(170, 20), Color::Blue()));
    // Only the frame it was asked for.
    std::filesystem::remove(path);
    Frame();
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(DeviceTest, ScreenshotIntoAMissingFolderIsAnError)
{
    Frame();
    EXPECT_THROW(Render::RenderSystem::SaveScreenshot("/nonexistent/folder/shot.png"), Render::RenderError);
}

TEST(WindowBackendTest, DrawsAndReadsBackThroughAWindow)
{
    // A real SDL window on the "dummy" video driver: SDL's offscreen driver
    // would do too, but it loads EGL for every window and leaks doing so.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        // SDL picks the driver when video starts, so the hint matters only before that. Override
        // priority makes it win over an environment variable.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    }
    Core::FrameLoop::Reset();
    Render::RenderDeviceConfig config;
    config.backend = Render::RenderBackend::Window;
    config.width = 64;
    config.height = 48;
    config.vsync = false;
    try {
        Render::RenderSystem::Start(config);
    } catch (const Render::RenderError& e) {
        // A machine that cannot open a window skips the test; GTEST_SKIP returns at once, so the
        // device below is not touched.
        GTEST_SKIP() << "no video driver here: " << e.what();
    }
    Render::RenderDevice& device = *Render::RenderSystem::Device();
    EXPECT_NE(device.Window(), nullptr);
    EXPECT_EQ(device.Width(), 64);
    device.BeginFrame(Color::Green());
    Render::DrawList list;
    list.AddRect(0, 0, {0, 0, 10, 10}, Color::Red());
    list.Flush(device);
    // Captured before Present, because SDL does not promise the back buffer's contents after
    // presenting.
    const Render::Image frame = device.Capture();
    EXPECT_EQ(frame.At(5, 5) | 0xFF000000u, Render::Image::Pack(255, 0, 0, 255));
    EXPECT_EQ(frame.At(30, 30) | 0xFF000000u, Render::Image::Pack(0, 255, 0, 255));
    device.Present();
    // The checks above are EXPECTs, which do not return, so a failed one still reaches this call.
    Render::RenderSystem::Stop();
}

TEST(DeviceConfigTest, BadSizeIsAnError)
{
    Render::RenderDeviceConfig config;
    config.width = 0;
    EXPECT_THROW(Render::RenderDevice device(config), Render::RenderError);
}

TEST_F(DeviceTest, DissolveVariantsAreCachedAndTrimmed)
{
    auto* r = AddSprite("slime", {0, 0, 0});
    auto material = r->Material();
    Render::DissolveCache& cache = Render::RenderSystem::Painter()->Dissolves();
    cache.Clear();
    // Later counts are taken relative to this one, so builds made earlier do not matter.
    const std::uint64_t before = cache.BuildCount();
    material->SetFloat("_Disolve", 0.5f);
    Frame();
    Frame();
    EXPECT_EQ(cache.BuildCount(), before + 1) << "the same step is built once";
    // Values within one step share the variant.
    material->SetFloat("_Disolve", 0.505f);
    Frame();
    EXPECT_EQ(cache.BuildCount(), before + 1);
    // Sweeping 0..1 builds at most one variant per step.
    for (int i = 0; i <= 100; ++i) {
        material->SetFloat("_Disolve", static_cast<float>(i) / 100.0f);
        Frame();
    }
    // The difference still includes the build at 0.5. The 101 values of the sweep must therefore
    // share variants by step, not get one each.
    EXPECT_LE(cache.BuildCount() - before, static_cast<std::uint64_t>(Render::DissolveCache::STEPS));
    EXPECT_LE(cache.Size(), Render::DissolveCache::DEFAULT_CAPACITY);
}

TEST(DissolveCacheTest, EvictsTheLeastRecentlyUsedBeyondCapacity)
{
    Render::RenderDeviceConfig config;
    config.width = 16;
    config.height = 16;
    Render::RenderDevice device(config);
    Render::SpriteLibrary lib;
    const Render::Sprite& s = lib.Add("s", Render::Image(8, 8, 0xFFFFFFFFu));
    Render::DissolveCache cache(4);
    // Six distinct steps go into a cache with room for four, so it has to drop some.
    for (int step = 1; step <= 6; ++step) {
        cache.Get(device, s, step);
    }
    cache.Get(device, s, 1); // touched again: newest
    // From oldest to newest the use order is now 2, 3, 4, 5, 6, 1. With room for four, 2 and 3 go,
    // while 4, 5, 6 and 1 stay.
    cache.EndFrame();
    EXPECT_EQ(cache.Size(), 4u);
    const std::uint64_t builds = cache.BuildCount();
    cache.Get(device, s, 1);
    cache.Get(device, s, 6);
    EXPECT_EQ(cache.BuildCount(), builds) << "recent steps survived";
    cache.Get(device, s, 2);
    EXPECT_EQ(cache.BuildCount(), builds + 1) << "an old step was dropped";
    EXPECT_EQ(Render::DissolveCache::StepOf(0.0f), 0);
    EXPECT_EQ(Render::DissolveCache::StepOf(1.0f), Render::DissolveCache::STEPS);
    // The two end steps are kept for the end values: a slight dissolve is lifted to step 1, and a
    // nearly finished one is held just below STEPS.
    EXPECT_EQ(Render::DissolveCache::StepOf(0.001f), 1) << "any dissolve shows";
    EXPECT_EQ(Render::DissolveCache::StepOf(0.999f), Render::DissolveCache::STEPS - 1) << "not quite gone";
}

TEST(MaterialTest, PropertyIdsAndValues)
{
    const int a = Render::Material::PropertyToId("_GlowStrength");
    EXPECT_EQ(Render::Material::PropertyToId("_GlowStrength"), a);
    EXPECT_NE(Render::Material::PropertyToId("_Other"), a);
    EXPECT_EQ(Render::Material::PropertyName(a), "_GlowStrength");
    // The fixed ids must equal those found by name, or a value set through the string would be
    // missed by code that reads through the id.
    EXPECT_EQ(Render::Material::PropertyToId("_Overlay"), Render::Material::OverlayId());
    EXPECT_EQ(Render::Material::PropertyToId("_Disolve"), Render::Material::DissolveId());

    Render::Material m;
    // Properties that were never set still read as defaults: a clear overlay, a white colour and
    // no dissolve.
    EXPECT_EQ(m.GetColor("_Overlay"), Color::Clear());
    EXPECT_EQ(m.GetColor("_Color"), Color::White());
    EXPECT_EQ(m.GetFloat("_Disolve"), 0.0f);
    m.SetFloat(a, 2.5f);
    m.SetColor("_Overlay", Color::Red());
    EXPECT_EQ(m.GetFloat("_GlowStrength"), 2.5f);
    EXPECT_EQ(m.GetColor(Render::Material::OverlayId()), Color::Red());
    EXPECT_EQ(m.Overlay(), Color::Red());
    // The clone takes over the values set so far and is independent afterwards: 7 in the copy
    // leaves 2.5 in the source.
    auto copy = m.Clone();
    copy->SetFloat(a, 7.0f);
    EXPECT_EQ(m.GetFloat(a), 2.5f);
    EXPECT_EQ(copy->GetColor("_Overlay"), Color::Red());
    EXPECT_EQ(copy->Name(), "Sprite (Instance)");
}

} // namespace RenderTest
