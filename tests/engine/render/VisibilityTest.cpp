/*
 * Checks when a sprite renderer reports itself visible. The tests place, move, disable or mask
 * objects, run a frame and then read the flag the frame left behind. The first three share the
 * fixture's camera and scene, while the last starts the render system itself on the Null backend
 * and so has to reset the frame loop and stop the system before it returns.
 */
#include "RenderFixture.h"

namespace RenderTest {

using VisibilityTest = RenderFixture;

TEST_F(VisibilityTest, SeenWhileInsideTheViewAndNotAfterLeavingIt)
{
    auto* r = AddSprite("red_square", {0, 0, 0});
    EXPECT_FALSE(r->IsVisible()) << "nothing has been rendered yet";
    Frame();
    EXPECT_TRUE(r->IsVisible());

    // The view is x in [-5, 5]; a 1-unit sprite at 5.4 still pokes in.
    r->GetTransform()->SetPosition({5.4f, 0, 0});
    Frame();
    EXPECT_TRUE(r->IsVisible());
    // At 5.4 the sprite's left edge was at 4.9, still inside; now it is at 5.6 - 0.5 = 5.1, past
    // the edge at 5.
    r->GetTransform()->SetPosition({5.6f, 0, 0});
    Frame();
    EXPECT_FALSE(r->IsVisible());

    // The camera follows: seen again.
    camera->GetTransform()->SetPosition({5, 0, 0});
    // The view now spans x from 0 to 10, and the sprite has stayed at 5.6.
    Frame();
    EXPECT_TRUE(r->IsVisible());
}

TEST_F(VisibilityTest, DisabledOrFullyDissolved)
{
    auto* a = AddSprite("red_square", {0, 0, 0});
    auto* b = AddSprite("red_square", {1, 0, 0});
    b->Material()->SetFloat("_Disolve", 1.0f);
    Frame();
    EXPECT_TRUE(b->IsVisible()) << "a dissolved sprite is still in view";
    a->SetEnabled(false);
    Frame();
    EXPECT_FALSE(a->IsVisible());
}

TEST_F(VisibilityTest, CullingMaskSkipsLayers)
{
    auto* r = AddSprite("red_square", {0, 0, 0});
    r->GetGameObject()->SetLayer(5);
    // Clears bit 5 alone, so the camera still draws every other layer.
    camera->SetCullingMask(Render::Camera::ALL_LAYERS & ~(1u << 5));
    const Render::Image frame = Frame();
    EXPECT_FALSE(r->IsVisible());
    // The pixel check shows that the sprite was left out of the picture too, not just flagged as
    // unseen.
    EXPECT_TRUE(Near(At(frame, {0, 0, 0}), BACKGROUND));
}

TEST(NullBackendTest, CullsWithoutDrawing)
{
    Core::FrameLoop::Reset();
    Render::RenderDeviceConfig config;
    config.backend = Render::RenderBackend::Null;
    config.width = 100;
    // A square target makes the view as wide as it is high, so the object at x = 10 is far outside
    // it.
    config.height = 100;
    Render::RenderSystem::Start(config);
    Render::SpriteLibrary lib;
    const Render::Sprite& s = lib.Add("s", Render::Image(10, 10, 0xFFFFFFFFu));
    Core::GameObject* cam = Core::GameObject::Create("cam");
    cam->AddComponent<Render::Camera>()->SetOrthographicSize(1.0f);
    Core::GameObject* a = Core::GameObject::Create("a");
    auto* near = a->AddComponent<Render::SpriteRenderer>();
    near->SetSprite(&s);
    Core::GameObject* b = Core::GameObject::Create("b");
    b->GetTransform()->SetPosition({10, 0, 0});
    auto* far = b->AddComponent<Render::SpriteRenderer>();
    far->SetSprite(&s);
    Core::FrameLoop::RunFrame(1.0f / 60.0f);
    EXPECT_TRUE(near->IsVisible());
    EXPECT_FALSE(far->IsVisible());
    // The near sprite passed culling, yet no geometry call may be counted on this backend.
    EXPECT_EQ(Render::RenderSystem::Device()->Stats().geometryCalls, 0u);
    // Runs before Stop and while lib, which holds the sprite both renderers point to, is still in
    // scope.
    Core::FrameLoop::Reset();
    Render::RenderSystem::Stop();
}

} // namespace RenderTest
