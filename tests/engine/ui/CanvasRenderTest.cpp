/*
 * Checks what the UI puts on screen by drawing small scenes and sampling pixels either side of the
 * edges where the colour should change. Points are offsets in pixels from the middle of the frame
 * with y up, so a 100 wide image at x = -200 covers -250 to -150. Some tests draw once; others
 * alter the scene and call Frame again, because a captured image does not follow later changes.
 * The text tests scan the whole frame and count lit pixels, since glyph shapes give no fixed
 * points to sample.
 */
#include "CanvasRenderFixture.h"

#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"

namespace Engine::UI::Testing {
namespace {

const Color BLACK = Color::Black();
const Color WHITE = Color::White();
const Color RED = Color::Red();
const Color GREEN = Color::Green();
const Color BLUE = Color::Blue();
const Color YELLOW{1, 1, 0, 1};

TEST_F(CanvasRenderTest, ImagesDrawInTheirRectanglesTheRightWayUp)
{
    Image* flat = MakeImage(canvas->GetTransform(), "Flat", {-200, 0}, {100, 60});
    flat->SetColor(RED);
    Image* quad = MakeImage(canvas->GetTransform(), "Quad", {100, 0}, {100, 100});
    quad->SetSprite(SpriteNamed("test/quad"));
    const Render::Image frame = Frame();
    EXPECT_PIXEL(frame, Vector2(-200, 0), RED);
    EXPECT_PIXEL(frame, Vector2(-200, 35), BLACK);
    EXPECT_PIXEL(frame, Vector2(-255, 0), BLACK);
    // Quad spans x 50..150 and y -50..50, and the four points are the centres of its quarters, so
    // a flipped or mirrored sprite would swap colours.
    EXPECT_PIXEL(frame, Vector2(75, 25), RED); // the sprite's top-left quarter
    EXPECT_PIXEL(frame, Vector2(125, 25), GREEN); // top-right
    EXPECT_PIXEL(frame, Vector2(75, -25), BLUE); // bottom-left
    EXPECT_PIXEL(frame, Vector2(125, -25), YELLOW);
}

TEST_F(CanvasRenderTest, SlicedImageKeepsItsBordersWhenStretched)
{
    // A 30 px sprite: 10 px red frame around a green middle.
    Image* panel = MakeImage(canvas->GetTransform(), "Panel", {0, 0}, {200, 100});
    panel->SetSprite(SpriteNamed("test/frame"));
    panel->SetType(Image::Type::Sliced);
    Render::Image frame = Frame();
    // Panel covers x -100..100 and y -50..50; the samples lie 5 px either side of the 10 px
    // border's inner edge.
    EXPECT_PIXEL(frame, Vector2(-95, 0), RED); // 5 px in from the left edge
    EXPECT_PIXEL(frame, Vector2(-85, 0), GREEN); // 15 px in: past the border
    EXPECT_PIXEL(frame, Vector2(85, 0), GREEN);
    EXPECT_PIXEL(frame, Vector2(95, 0), RED);
    EXPECT_PIXEL(frame, Vector2(0, 45), RED); // top edge
    EXPECT_PIXEL(frame, Vector2(0, 35), GREEN);
    EXPECT_PIXEL(frame, Vector2(-95, 45), RED); // corner
    EXPECT_PIXEL(frame, Vector2(0, 0), GREEN);

    panel->SetFillCenter(false);
    frame = Frame();
    EXPECT_PIXEL(frame, Vector2(0, 0), BLACK);
    EXPECT_PIXEL(frame, Vector2(-95, 0), RED);

    // Simple: the frame stretches with the rectangle (10/30 of 200 = 67 px).
    panel->SetType(Image::Type::Simple);
    frame = Frame();
    EXPECT_PIXEL(frame, Vector2(-85, 0), RED);
    // SetFillCenter(false) is still in force here, yet the middle is drawn: the setting has no
    // effect on a Simple image.
    EXPECT_PIXEL(frame, Vector2(-25, 0), GREEN);

    // Canvas scale 2: the border is twice as wide in pixels.
    panel->SetType(Image::Type::Sliced);
    panel->SetFillCenter(true);
    canvas->SetScaleFactor(2.0f);
    frame = Frame();
    // The panel is now 400 px wide, x -200..200, with a 20 px border. This point is 15 px in,
    // which a border left at 10 px would show as green; the next is 35 px in.
    EXPECT_PIXEL(frame, Vector2(-185, 0), RED);
    EXPECT_PIXEL(frame, Vector2(-165, 0), GREEN);
}

TEST_F(CanvasRenderTest, FilledImagesShowTheirFillAmount)
{
    struct Case {
        const char* name;
        Image::FillMethod method;
        // Which side a number means depends on the method: horizontal 0 is left and 1 right,
        // vertical 0 bottom and 1 top, radial 0 bottom, 1 right and 2 top.
        int origin;
        bool clockwise;
        float amount;
        std::vector<Vector2> lit;
        std::vector<Vector2> dark;
    };
    using M = Image::FillMethod;
    // The bar covers x -100..100 and y -50..50 for the straight fills, so 0.25 horizontally lights
    // 50 px, x -100..-50 from the left, and 0.3 vertically lights 30 px, y -50..-20. Radial
    // amounts are shares of a full turn: 0.75 clockwise from the bottom passes the left and the
    // top and leaves the lower right quarter dark. An eighth counter-clockwise from the right
    // covers 0 to 45 degrees, which takes in (40, 10) at about 14 degrees but not (10, 40) at
    // about 76.
    const Case cases[] = {
        {"left quarter", M::Horizontal, 0, true, 0.25f, {{-60, 0}, {-95, 45}}, {{-40, 0}, {60, 0}}},
        {"right quarter", M::Horizontal, 1, true, 0.25f, {{60, 0}}, {{40, 0}, {-60, 0}}},
        {"bottom 0.3", M::Vertical, 0, true, 0.3f, {{0, -40}}, {{0, -10}}},
        {"top half", M::Vertical, 1, true, 0.5f, {{0, 25}, {0, 45}}, {{0, -5}, {0, -45}}},
        {"radial from top, clockwise",
         M::Radial360,
         2,
         true,
         0.25f,
         {{25, 25}, {5, 45}},
         {{-25, 25}, {25, -25}, {-25, -25}}},
        {"radial from top, counter", M::Radial360, 2, false, 0.25f, {{-25, 25}}, {{25, 25}, {-25, -25}}},
        {"radial from bottom, 3/4", M::Radial360, 0, true, 0.75f, {{-25, -25}, {-25, 25}, {25, 25}}, {{25, -25}}},
        {"radial eighth", M::Radial360, 1, false, 0.125f, {{40, 10}}, {{10, 40}, {40, -10}}},
    };
    Image* bar = MakeImage(canvas->GetTransform(), "Bar", {0, 0}, {200, 100});
    bar->SetType(Image::Type::Filled);
    bar->SetSprite(SpriteNamed("test/white"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bar->SetFillMethod(c.method);
        bar->SetFillOrigin(c.origin);
        bar->SetFillClockwise(c.clockwise);
        bar->SetFillAmount(c.amount);
        static_cast<RectTransform*>(bar->GetTransform())
            ->SetSizeDelta(c.method == M::Radial360 ? Vector2{100, 100} : Vector2{200, 100});
        const Render::Image frame = Frame();
        for (Vector2 p : c.lit) {
            EXPECT_PIXEL(frame, p, WHITE);
        }
        for (Vector2 p : c.dark) {
            EXPECT_PIXEL(frame, p, BLACK);
        }
    }
}

TEST_F(CanvasRenderTest, RectMaskClipsItsChildrenToItsPaddedRectangle)
{
    RectTransform* viewport = MakeRect(canvas->GetTransform(), "Viewport", {0, 0}, {100, 100});
    auto* mask = viewport->GetGameObject()->AddComponent<RectMask2D>();
    // Padding runs left, bottom, right, top, so the viewport's -50..50 square shrinks to x -40..50
    // and y -50..30.
    mask->SetPadding({10, 0, 0, 20});
    Image* wide = MakeImage(viewport, "Wide", {0, 0}, {300, 300});
    wide->SetColor(WHITE);
    RectTransform* inner = MakeRect(viewport, "InnerMask", {30, 0}, {60, 60});
    inner->GetGameObject()->AddComponent<RectMask2D>();
    Image* red = MakeImage(inner, "Red", {0, 0}, {200, 200});
    red->SetColor(RED);

    const Render::Image frame = Frame();
    EXPECT_PIXEL(frame, Vector2(-45, 0), BLACK); // in the left padding
    EXPECT_PIXEL(frame, Vector2(-35, 0), WHITE);
    EXPECT_PIXEL(frame, Vector2(-35, 35), BLACK); // in the top padding
    EXPECT_PIXEL(frame, Vector2(-35, 25), WHITE);
    EXPECT_PIXEL(frame, Vector2(-35, -45), WHITE);
    EXPECT_PIXEL(frame, Vector2(-35, -55), BLACK); // below the mask
    EXPECT_PIXEL(frame, Vector2(60, 0), BLACK); // right of the mask
    // The inner mask cuts to where both masks agree: x 0..50, y -30..30.
    EXPECT_PIXEL(frame, Vector2(5, 0), RED);
    EXPECT_PIXEL(frame, Vector2(45, 25), RED);
    // Wide is a child of the viewport only, so the inner mask, starting at x = 0, does not cut it.
    EXPECT_PIXEL(frame, Vector2(-5, 0), WHITE);
    EXPECT_PIXEL(frame, Vector2(45, -40), WHITE);
    // Inside the inner mask, which reaches x = 60, but past the outer one's edge at 50.
    EXPECT_PIXEL(frame, Vector2(55, 0), BLACK);
}

TEST_F(CanvasRenderTest, LaterSiblingsAndCanvasesDrawOnTop)
{
    Image* under = MakeImage(canvas->GetTransform(), "Under", {0, 0}, {100, 100});
    under->SetColor(RED);
    Image* over = MakeImage(canvas->GetTransform(), "Over", {50, 0}, {100, 100});
    over->SetColor(GREEN);
    Canvas* popup = MakeCanvas("Popup", 1);
    Image* top = MakeImage(popup->GetTransform(), "Top", {-50, 0}, {60, 60});
    top->SetColor(BLUE);
    Render::Image frame = Frame();
    EXPECT_PIXEL(frame, Vector2(25, 0), GREEN);
    EXPECT_PIXEL(frame, Vector2(-25, 40), RED);
    EXPECT_PIXEL(frame, Vector2(-40, 0), BLUE);
    popup->SetSortingOrder(-1);
    over->GetTransform()->SetAsFirstSibling();
    frame = Frame();
    // Over now comes first among its siblings, so Under covers it; the popup with order -1 lies
    // beneath the whole canvas.
    EXPECT_PIXEL(frame, Vector2(25, 0), RED);
    EXPECT_PIXEL(frame, Vector2(-40, 0), RED);
}

TEST_F(CanvasRenderTest, CameraCanvasFollowsItsCameraAndOverlaysDrawAboveIt)
{
    Core::GameObject* camObject = Core::GameObject::Create("Camera");
    auto* camera = camObject->AddComponent<Render::Camera>();
    // This is half the view height in world units, so 600 px show 10 units, 60 px to each.
    camera->SetOrthographicSize(5.0f);
    camera->SetBackgroundColor(BLACK);
    canvas->SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    Image* onCamera = MakeImage(canvas->GetTransform(), "OnCamera", {-100, 0}, {100, 100});
    onCamera->SetColor(RED);
    Canvas* overlay = MakeCanvas("Overlay", -100); // a lower sort order, but overlays draw last
    Image* onOverlay = MakeImage(overlay->GetTransform(), "OnOverlay", {-50, 0}, {60, 60});
    onOverlay->SetColor(GREEN);
    Render::Image frame = Frame();
    EXPECT_PIXEL(frame, Vector2(-130, 0), RED);
    EXPECT_PIXEL(frame, Vector2(-60, 0), GREEN);
    // The camera moves 1 unit (60 px) right: the camera canvas stays on screen where it was.
    camObject->GetTransform()->SetPosition({1, 0, 0});
    frame = Frame();
    EXPECT_PIXEL(frame, Vector2(-130, 0), RED);
    // Hit testing must use the moved camera as drawing does: the same screen point still falls in
    // the image.
    EXPECT_TRUE(
        RectTransformUtility::RectangleContainsScreenPoint(*onCamera->GetRectTransform(), ScreenAt({-130, 0}), camera));
}

TEST_F(CanvasRenderTest, CanvasGroupAlphaAndButtonTintReachThePixels)
{
    RectTransform* window = MakeRect(canvas->GetTransform(), "Window", {0, 0}, {400, 400});
    auto* group = window->GetGameObject()->AddComponent<CanvasGroup>();
    group->SetAlpha(0.5f);
    Image* panel = MakeImage(window, "Panel", {-100, 0}, {100, 100});
    panel->SetColor(WHITE);
    Button* button = MakeButton(window, "Button", {100, 0}, {100, 100});
    static_cast<Image*>(button->TargetGraphic())->SetColor(WHITE);
    ColorBlock colors = button->Colors();
    colors.disabledColor = {1, 0, 0, 1};
    // Without a fade the disabled tint is complete in the one frame drawn.
    colors.fadeDuration = 0.0f;
    button->SetColors(colors);
    button->SetInteractable(false);
    const Render::Image frame = Frame();
    EXPECT_PIXEL(frame, Vector2(-100, 0), (Color{0.5f, 0.5f, 0.5f, 1}));
    // White graphic times red tint times half alpha over black gives half red.
    EXPECT_PIXEL(frame, Vector2(100, 0), (Color{0.5f, 0, 0, 1}));
    group->SetAlpha(0.0f);
    EXPECT_PIXEL(Frame(), Vector2(-100, 0), BLACK);
}

TEST_F(CanvasRenderTest, ChineseTextDrawsInsideItsRectangle)
{
    RectTransform* rect = MakeRect(canvas->GetTransform(), "Label", {0, 0}, {300, 60});
    Text* label = rect->GetGameObject()->AddComponent<Text>();
    label->SetText("开始游戏");
    label->SetFontSize(40);
    label->SetColor(YELLOW);
    const Render::Image frame = Frame();
    int inside = 0, outside = 0, yellow = 0;
    for (int y = 0; y < SCREEN_H; ++y) {
        for (int x = 0; x < SCREEN_W; ++x) {
            const Color c = frame.ColorAt(x, y);
            if (c.r + c.g + c.b < 0.1f) {
                continue;
            }
            // The 300 x 60 rectangle centred in 800 x 600. Its rows 270..329 mirror onto
            // themselves, so counting y from the top or the bottom gives the same band.
            const bool in = x >= 250 && x < 550 && y >= 270 && y < 330;
            (in ? inside : outside) += 1;
            yellow += (c.r > 0.9f && c.g > 0.9f && c.b < 0.1f) ? 1 : 0;
        }
    }
    EXPECT_GT(inside, 400) << "four CJK characters at 40 px leave plenty of ink";
    EXPECT_EQ(outside, 0);
    // Glyph edges blend into black and fail the yellow test, so only a third of the ink has to be
    // full colour.
    EXPECT_GT(yellow, inside / 3);

    const float one = label->PreferredWidth();
    label->SetText("开始游戏开始游戏");
    EXPECT_NEAR(label->PreferredWidth(), 2.0f * one, 2.0f);
    EXPECT_NEAR(one, 160.0f, 16.0f) << "a CJK character is about one em wide";
}

TEST_F(CanvasRenderTest, TextWrapsAtTheRectangleWidthAndTheMaskCutsIt)
{
    RectTransform* rect = MakeRect(canvas->GetTransform(), "Label", {0, 0}, {90, 200});
    Text* label = rect->GetGameObject()->AddComponent<Text>();
    label->SetFontSize(30);
    label->SetText("一二三四五六");
    EXPECT_GT(label->PreferredHeight(), 2.5f * 30.0f) << "three characters a line, two lines at least";
    label->SetWrap(false);
    EXPECT_LT(label->PreferredHeight(), 1.6f * 30.0f);

    label->SetWrap(true);
    // The mask sits on the label's own object, so this needs it to cut a graphic beside it and not
    // only children. Bottom padding of 100 on a 200 high rectangle leaves y 0..100, image rows
    // 200..299.
    rect->GetGameObject()->AddComponent<RectMask2D>()->SetPadding({0, 100, 0, 0}); // only the top half shows
    const Render::Image frame = Frame();
    int top = 0, bottom = 0;
    for (int y = 0; y < SCREEN_H; ++y) {
        for (int x = 0; x < SCREEN_W; ++x) {
            const Color c = frame.ColorAt(x, y);
            if (c.r > 0.5f) {
                (y < 300 ? top : bottom) += 1;
            }
        }
    }
    EXPECT_GT(top, 100);
    EXPECT_EQ(bottom, 0);
}

} // namespace
} // namespace Engine::UI::Testing
