/*
 * Draws single sprites in pixel coordinates through the painter's PaintScreen and checks
 * nine-slicing, tint, overlay and clipping at chosen pixels. No engine frame runs: Draw() clears
 * the target, fills a list, flushes it and captures the result, so each image holds just the one
 * sprite.
 */
#include "RenderFixture.h"

#include "engine/render/Material.h"
#include "engine/render/SpritePainter.h"

namespace RenderTest {

// A 12 x 12 panel: 4-pixel red frame around a white middle.
Render::Image FramedPanel()
{
    Render::Image img(12, 12, Render::Image::Pack(255, 0, 0, 255));
    for (int y = 4; y < 8; ++y) {
        for (int x = 4; x < 8; ++x) {
            img.Set(x, y, Render::Image::Pack(255, 255, 255, 255));
        }
    }
    return img;
}

class ScreenSpriteTest : public RenderFixture {
protected:
    Render::Image Draw(const Render::SpritePainter::ScreenSprite& s)
    {
        Render::RenderDevice& device = *Render::RenderSystem::Device();
        device.BeginFrame(BACKGROUND);
        Render::DrawList list;
        Render::RenderSystem::Painter()->PaintScreen(s, list);
        list.Flush(device);
        return device.Capture();
    }
    // Holds the sprites a test makes itself, apart from the suite's shared library. It outlives
    // TearDown, since members are destroyed after that.
    Render::SpriteLibrary lib;
};

TEST_F(ScreenSpriteTest, NineSliceKeepsTheFrameThicknessWhenStretched)
{
    Render::SpriteOptions options;
    options.border[0] = options.border[1] = options.border[2] = options.border[3] = 4;
    const Render::Sprite& panel = lib.Add("panel", FramedPanel(), options);
    Render::SpritePainter::ScreenSprite s;
    s.sprite = &panel;
    // Spans x 20 to 140 and y 30 to 90. With 4-pixel borders the frame fills columns 20 to 23 and
    // 136 to 139, hence the probes at 25, 135 and 137.
    s.rect = {20, 30, 120, 60};
    Render::Image img = Draw(s);
    EXPECT_TRUE(Near(img.ColorAt(22, 32), Color::Red())); // corner
    EXPECT_TRUE(Near(img.ColorAt(80, 31), Color::Red())); // top edge, stretched
    EXPECT_TRUE(Near(img.ColorAt(22, 60), Color::Red())); // left edge
    EXPECT_TRUE(Near(img.ColorAt(25, 60), Color::White())); // just inside a 4 px frame
    EXPECT_TRUE(Near(img.ColorAt(135, 60), Color::White()));
    EXPECT_TRUE(Near(img.ColorAt(137, 60), Color::Red()));
    EXPECT_TRUE(Near(img.ColorAt(80, 60), Color::White())); // middle
    EXPECT_TRUE(Near(img.ColorAt(10, 60), BACKGROUND));

    // Unsliced, the frame stretches with the panel: 4 / 12 of 120 px = 40 px.
    s.sliced = false;
    img = Draw(s);
    // The frame now reaches from x 20 to 60, so the pixel that was white when sliced is red.
    EXPECT_TRUE(Near(img.ColorAt(25, 60), Color::Red()));
    EXPECT_TRUE(Near(img.ColorAt(80, 60), Color::White()));
}

TEST_F(ScreenSpriteTest, TintAndOverlayApplyOnScreenToo)
{
    // A white sprite takes on the tint unchanged, so the expected colour is the tint itself.
    const Render::Sprite& panel = lib.Add("white", Render::Image(8, 8, 0xFFFFFFFFu));
    auto material = Render::Material::Create();
    Render::SpritePainter::ScreenSprite s;
    s.sprite = &panel;
    s.rect = {10, 10, 50, 50};
    s.color = Color::Blue();
    // Only a raw pointer is passed on; the local owner has to live until the last Draw.
    s.material = material.get();
    EXPECT_TRUE(Near(Draw(s).ColorAt(30, 30), Color::Blue()));
    material->SetColor("_Overlay", Color::Green());
    // The overlay hides the blue tint completely instead of mixing with it.
    EXPECT_TRUE(Near(Draw(s).ColorAt(30, 30), Color::Green()));
    s.clipped = true;
    // The sprite covers x 10 to 60 and the clip ends at 30: pixel 25 is drawn, while 35 lies in
    // the sprite but outside the clip.
    s.clip = {0, 0, 30, 200};
    const Render::Image img = Draw(s);
    EXPECT_TRUE(Near(img.ColorAt(25, 30), Color::Green()));
    EXPECT_TRUE(Near(img.ColorAt(35, 30), BACKGROUND));
}

} // namespace RenderTest
