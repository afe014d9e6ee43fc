/*
 * Draws UI test scenes into an offscreen image and lets tests compare single pixels. Sprites and
 * text are set up once per suite, while the render device and a fresh canvas are made for each
 * test. A test builds its widgets under the canvas, calls Frame to run one frame and capture it,
 * then checks points with EXPECT_PIXEL, which goes through At and Near.
 */
#pragma once

#include "UITestSupport.h"

#include "engine/render/Image.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/text/TextSystem.h"

#include <cmath>
#include <memory>
#include <sstream>

namespace Engine::UI::Testing {

using Core::Color;

// The UI drawn on an 800 x 600 offscreen frame (black where nothing is),
// with the UI sprites of content/ui and the system font.
class CanvasRenderTest : public UITest {
protected:
    static void SetUpTestSuite()
    {
        library = std::make_unique<Render::SpriteLibrary>();
        library->LoadFolder(FERNHOLLOW_CONTENT_DIR "/ui");
        Engine::Text::TextSystem::Start();
    }

    static void TearDownTestSuite()
    {
        Engine::Text::TextSystem::Stop();
        library.reset();
    }

    void SetUp() override
    {
        UITest::SetUp();
        Render::RenderDeviceConfig config;
        config.backend = Render::RenderBackend::Offscreen;
        config.width = SCREEN_W;
        config.height = SCREEN_H;
        Render::RenderSystem::Start(config);
        canvas = MakeCanvas();
    }

    void TearDown() override
    {
        // The base tears down while the render system still runs, the reverse of the order in
        // SetUp.
        UITest::TearDown();
        Render::RenderSystem::Stop();
    }

    static const Render::Sprite* SpriteNamed(const std::string& name) { return &library->Get(name, "ui render test"); }

    Render::Image Frame()
    {
        RunFrames(1);
        return Render::RenderSystem::Device()->Capture();
    }

    // The pixel at canvas-centred coordinates (y up).
    static Color At(const Render::Image& frame, Vector2 centred)
    {
        const Vector2 s = ScreenAt(centred);
        // Image rows count down from the top while screen y counts up, so a screen y of 300 in a
        // 600 px high frame reads row 299.
        return frame.ColorAt(static_cast<int>(std::floor(s.x)), SCREEN_H - 1 - static_cast<int>(std::floor(s.y)));
    }

    static bool Near(Color a, Color b, float tolerance = 0.03f)
    {
        // Alpha is not compared.
        return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
            std::fabs(a.b - b.b) <= tolerance;
    }

    static std::string Describe(Color c)
    {
        std::ostringstream out;
        out << '(' << c.r << ", " << c.g << ", " << c.b << ')';
        return out.str();
    }

    static inline std::unique_ptr<Render::SpriteLibrary> library;
    Canvas* canvas = nullptr;
};

// Expands frame once, so passing Frame() draws one frame only, but at and colour more than once.
// The helpers are called unqualified, so it works inside the fixture's tests.
#define EXPECT_PIXEL(frame, at, colour)                                                                                \
    do {                                                                                                               \
        const ::Engine::Core::Color seen_ = At(frame, at);                                                             \
        EXPECT_TRUE(Near(seen_, colour)) << "at (" << (at).x << ", " << (at).y << ") saw " << Describe(seen_)          \
                                         << ", wanted " << Describe(colour);                                           \
    } while (false)

} // namespace Engine::UI::Testing
