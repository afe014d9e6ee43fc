/*
 * Checks world text through whole frames: RunFrame draws it through the camera, and the captured
 * device image is then measured as ink. One object is placed, zoomed out and moved off screen, and
 * each change needs a new frame before its effect can be read.
 */
#include "TextFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/text/TextRenderer.h"

namespace TextTest {

using TextRendererTest = TextFixture;

TEST_F(TextRendererTest, WorldTextDrawsCentredOnItsObjectAndScalesWithZoom)
{
    Core::GameObject* cam = Core::GameObject::Create("cam");
    auto* camera = cam->AddComponent<Render::Camera>();
    camera->SetOrthographicSize(5.0f); // 20 px per unit
    camera->SetBackgroundColor(Color::Black());
    Core::GameObject* go = Core::GameObject::Create("damage");
    go->GetTransform()->SetPosition({3, -2, 0});
    auto* text = go->AddComponent<Text::TextRenderer>();
    text->SetText("伤害 25");
    text->SetFontSize(1.0f);
    text->SetColor(Color::Yellow());
    text->SetOutlineWidth(0.1f);

    Core::FrameLoop::RunFrame(1.0f / 60.0f);
    Render::Image frame = Render::RenderSystem::Device()->Capture();
    // At 20 px per unit the object lies 60 px right of and 40 px below the frame's middle, at
    // (220, 140).
    const Core::Vector3 centre = camera->WorldToScreenPoint({3, -2, 0});
    Ink ink = InkOf(frame, 0xFF000000u);
    ASSERT_GT(ink.count, 100);
    EXPECT_TRUE(text->IsVisible());
    EXPECT_NEAR(ink.CentreX(), centre.x, 4.0f);
    EXPECT_NEAR(ink.CentreY(), centre.y, 5.0f);
    const int wide = ink.x1 - ink.x0;

    // Zoomed out twice as far: half as many pixels.
    camera->SetOrthographicSize(10.0f);
    Core::FrameLoop::RunFrame(1.0f / 60.0f);
    frame = Render::RenderSystem::Device()->Capture();
    ink = InkOf(frame, 0xFF000000u);
    // The tolerance is a tenth of the first width, so the ratio may lie between 0.4 and 0.6.
    EXPECT_NEAR(static_cast<float>(ink.x1 - ink.x0), wide * 0.5f, wide * 0.1f);

    // Off screen: not seen, nothing drawn.
    go->GetTransform()->SetPosition({100, 0, 0});
    Core::FrameLoop::RunFrame(1.0f / 60.0f);
    EXPECT_FALSE(text->IsVisible());
    EXPECT_EQ(InkOf(Render::RenderSystem::Device()->Capture(), 0xFF000000u).count, 0);
}

} // namespace TextTest
