/*
 * Gives render tests an offscreen device, a tagged camera and a set of test sprites, and lets them
 * draw an engine frame and look at its pixels. Sprites are loaded once per suite, while the frame
 * loop, render system and camera are set up anew for each test. A test typically adds sprites,
 * calls Frame() and compares colours with Near(). TearDown resets the frame loop before it stops
 * the render system.
 */
#pragma once

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>

namespace RenderTest {

using namespace Engine;
using Core::Color;
using Core::Vector3;

// The macro must expand to a string literal, since the folder is joined to it at compile time.
inline const char* TEST_SPRITES = FERNHOLLOW_CONTENT_DIR "/test";

// A 200 x 200 offscreen frame; the camera sits at the origin with an
// orthographic size of 5, so one world unit is 20 pixels.
class RenderFixture : public ::testing::Test {
protected:
    static constexpr int SIZE = 200;
    static inline const Color BACKGROUND{0.0f, 0.0f, 0.0f, 1.0f};

    // The library is static, so the tests of a suite share one load and should not add sprites to
    // it.
    static void SetUpTestSuite()
    {
        library = std::make_unique<Render::SpriteLibrary>();
        library->LoadFolder(TEST_SPRITES);
    }
    static void TearDownTestSuite() { library.reset(); }

    void SetUp() override
    {
        Core::FrameLoop::Reset();
        Render::RenderDeviceConfig config;
        config.backend = Render::RenderBackend::Offscreen;
        config.width = SIZE;
        config.height = SIZE;
        Render::RenderSystem::Start(config);
        Core::GameObject* cam = Core::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<Render::Camera>();
        camera->SetOrthographicSize(5.0f);
        camera->SetBackgroundColor(BACKGROUND);
    }

    void TearDown() override
    {
        Core::FrameLoop::Reset();
        Render::RenderSystem::Stop();
    }

    const Render::Sprite& SpriteNamed(const std::string& name) { return library->Get(name, "render test"); }

    Render::SpriteRenderer* AddSprite(const std::string& sprite, Vector3 position, int order = 0)
    {
        Core::GameObject* go = Core::GameObject::Create(sprite);
        go->GetTransform()->SetPosition(position);
        auto* r = go->AddComponent<Render::SpriteRenderer>();
        // The renderer is given the address of a sprite in the shared library, which lives until
        // the suite ends.
        r->SetSprite(&SpriteNamed(sprite));
        r->SetSortingOrder(order);
        return r;
    }

    // Runs one engine frame and reads the result back.
    Render::Image Frame()
    {
        Core::FrameLoop::RunFrame(1.0f / 60.0f);
        return Render::RenderSystem::Device()->Capture();
    }

    static Vector3 ScreenOf(const Render::Camera& cam, Vector3 world) { return cam.WorldToScreenPoint(world); }

    // Looks up the pixel under a world point, which has to be on screen. The cast drops the
    // fraction: world x 1.03 is screen x 120.6 and reads column 120.
    Color At(const Render::Image& frame, Vector3 world) const
    {
        const Vector3 s = camera->WorldToScreenPoint(world);
        return frame.ColorAt(static_cast<int>(s.x), static_cast<int>(s.y));
    }

    // Alpha is not compared. The default tolerance is about 5 steps of an 8-bit channel, which
    // leaves room for rounding in blending.
    static bool Near(Color a, Color b, float tolerance = 0.02f)
    {
        return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
            std::fabs(a.b - b.b) <= tolerance;
    }

    static inline std::unique_ptr<Render::SpriteLibrary> library;
    // Set anew by each SetUp; the component belongs to its game object, not to the fixture.
    Render::Camera* camera = nullptr;
};

inline std::string Describe(Color c)
{
    std::ostringstream out;
    out << '(' << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
    return out.str();
}

} // namespace RenderTest
