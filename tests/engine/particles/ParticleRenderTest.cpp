/*
 * Draws particles through a camera into an offscreen image and checks pixels, draw counts and
 * visibility. Each test sets up an emitter, steps the frame loop, captures the image and looks up
 * pixels by world position. Since Frame() both steps and captures, the number of frames run so far
 * decides how old the particles in a picture are.
 */
#include "ParticleTestSupport.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

using namespace Engine;
using Core::Color;
using Core::Vector3;
using Particles::MinMaxRange;
using Particles::ParticleSystem;
using Particles::ParticleSystemSettings;

namespace {

// A 200 x 200 offscreen frame, 20 pixels per world unit, black background.
class ParticleRenderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Core::FrameLoop::Reset();
        Render::RenderDeviceConfig config;
        config.backend = Render::RenderBackend::Offscreen;
        config.width = 200;
        config.height = 200;
        Render::RenderSystem::Start(config);
        Core::GameObject* cam = Core::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<Render::Camera>();
        // The size is half the visible height, so 10 units fill 200 pixels.
        camera->SetOrthographicSize(5.0f);
        camera->SetBackgroundColor(Color::Black());
    }
    void TearDown() override
    {
        Core::FrameLoop::Reset();
        Render::RenderSystem::Stop();
    }

    // One red 1-unit particle that stays where it is born, for `lifetime` seconds.
    static ParticleSystemSettings Still(float lifetime)
    {
        ParticleSystemSettings s = ParticleTest::Quiet();
        s.startLifetime = lifetime;
        s.startSize = 1.0f;
        // Both ends of the colour range are equal, which leaves nothing to chance in the colour.
        s.startColor = s.startColorMax = Color::Red();
        // A single burst at time 0 with one particle and one cycle, so the particle is born in the
        // first frame and no other follows.
        s.bursts = {{0.0f, MinMaxRange(1.0f), 1, 0.01f}};
        s.sprite = &ParticleTest::Dot();
        return s;
    }

    Render::Image Frame()
    {
        ParticleTest::Frames(1);
        return Render::RenderSystem::Device()->Capture();
    }
    // With the camera at the origin, x = 2 falls on column 100 + 2 * 20 = 140. The point has to
    // lie within the view, about 5 units either way.
    Color At(const Render::Image& frame, Vector3 world) const
    {
        const Vector3 s = camera->WorldToScreenPoint(world);
        return frame.ColorAt(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    // 0.03 allows for rounding in 8-bit channels, being about 7 steps of 255. Alpha is not
    // compared.
    static bool Near(Color a, Color b)
    {
        return std::fabs(a.r - b.r) < 0.03f && std::fabs(a.g - b.g) < 0.03f && std::fabs(a.b - b.b) < 0.03f;
    }
    static std::string Describe(Color c)
    {
        std::ostringstream out;
        out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
        return out.str();
    }

    Render::Camera* camera = nullptr;
};

} // namespace

TEST_F(ParticleRenderTest, ParticlesAreDrawnAsTintedSpritesThatShrinkOverLife)
{
    ParticleSystemSettings s = Still(1.0f);
    s.sizeOverLifetime = Particles::ParticleCurve({{0.0f, 1.0f}, {1.0f, 0.0f}});
    ParticleSystem* ps = ParticleTest::Emitter(s);
    ps->GetTransform()->SetPosition({2, 0, 0});

    const Render::Image born = Frame();
    EXPECT_TRUE(Near(At(born, {2, 0, 0}), Color::Red())) << Describe(At(born, {2, 0, 0}));
    // The sprite reaches 0.5 from its centre, so a point 0.4 off on both axes is still inside it.
    EXPECT_TRUE(Near(At(born, {2.4f, 0.4f, 0}), Color::Red())) << "a whole unit wide at birth";
    EXPECT_TRUE(Near(At(born, {-2, 0, 0}), Color::Black()));
    EXPECT_TRUE(ps->IsVisible());

    // Together with the Frame() below the particle ages 32 ticks, half of its one second. Its
    // half-width is then 0.25, so 0.15 from the centre is red and 0.4 is background.
    ParticleTest::Frames(31);
    const Render::Image half = Frame(); // 0.5 s old: half the size
    EXPECT_TRUE(Near(At(half, {2.15f, 0, 0}), Color::Red())) << Describe(At(half, {2.15f, 0, 0}));
    EXPECT_TRUE(Near(At(half, {2.4f, 0, 0}), Color::Black())) << Describe(At(half, {2.4f, 0, 0}));
}

TEST_F(ParticleRenderTest, ColourOverLifeTintsTheSprite)
{
    ParticleSystemSettings s = Still(1.0f);
    // A white start colour lets the gradient show unchanged.
    s.startColor = s.startColorMax = Color::White();
    s.colorOverLifetime = Particles::ColorGradient({{0.0f, Color::Green()}, {1.0f, Color::Blue()}}, {});
    ParticleTest::Emitter(s);
    // The first of these frames gives birth and the Frame() below adds one, which makes 32 ticks
    // of age.
    ParticleTest::Frames(32);
    const Render::Image frame = Frame(); // 32 ticks old: halfway
    const Color c = At(frame, {0, 0, 0});
    EXPECT_TRUE(Near(c, Color(0, 0.5f, 0.5f))) << Describe(c);
}

TEST_F(ParticleRenderTest, LocalParticlesAreDrawnWhereTheEmitterIs)
{
    ParticleSystemSettings s = Still(5.0f);
    ParticleSystem* ps = ParticleTest::Emitter(s);
    Frame();
    // Moved after the birth, so the particle has to follow the emitter; one fixed in the world
    // would still be at the origin.
    ps->GetTransform()->SetPosition({-3, 2, 0});
    const Render::Image frame = Frame();
    EXPECT_TRUE(Near(At(frame, {-3, 2, 0}), Color::Red()));
    EXPECT_TRUE(Near(At(frame, {0, 0, 0}), Color::Black()));
}

TEST_F(ParticleRenderTest, ManyParticlesAreBatchedIntoFewCalls)
{
    ParticleSystemSettings s = Still(5.0f);
    s.startSize = 0.2f;
    s.shape.type = Particles::ParticleShapeType::Circle;
    // The circle keeps every particle inside the view of 5 units each way, so all 300 have to be
    // drawn.
    s.shape.radius = 4.0f;
    s.bursts = {{0.0f, MinMaxRange(300.0f), 1, 0.01f}};
    ParticleTest::Emitter(s);
    Frame();
    const Render::RenderStats& stats = Render::RenderSystem::Device()->Stats();
    EXPECT_EQ(stats.spritesDrawn, 300u);
    EXPECT_LE(stats.geometryCalls, 1u);
}

TEST_F(ParticleRenderTest, AnEffectOutOfViewIsNotVisible)
{
    ParticleSystem* ps = ParticleTest::Emitter(Still(5.0f));
    ps->GetTransform()->SetPosition({40, 0, 0});
    Frame();
    EXPECT_FALSE(ps->IsVisible());
    ps->GetTransform()->SetPosition({0, 0, 0});
    // The burst is already spent by now. Clearing and emitting by hand makes sure that a fresh
    // particle at the origin is what makes the effect visible.
    ps->Clear();
    ps->Emit(1);
    Frame();
    EXPECT_TRUE(ps->IsVisible());
}
