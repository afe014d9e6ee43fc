/*
 * Draws one canvas that brings the UI parts together, saves it as a picture for people to look at,
 * and checks a few of its pixels. Label and MenuButton build the repeated pieces, and the test
 * lays out a masked bar, a radial dial and a window of buttons. The selection and the screenshot
 * request have to be in place before Frame draws, as the pixel checks read the image it returns.
 * Positions are in reference units with (0, 0) in the middle of 800 x 600.
 */
#include "CanvasRenderFixture.h"

#include "engine/core/Log.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"

#include <filesystem>

namespace Engine::UI::Testing {
namespace {

namespace TextModule = ::Engine::Text;

// ACCENT, INK and FIELD serve both to draw and as expected values in the pixel checks, so changing
// a colour here keeps the two in step.
const Color ACCENT = Color::FromHex(0xF5A524);
const Color INK = Color::FromHex(0x1C1A2E);
const Color PANEL = Color::FromHex(0x3B4470);
const Color FIELD = Color::FromHex(0x24303F);

class ShowcaseScreenshotTest : public CanvasRenderTest {
protected:
    Text* Label(Core::Transform* parent, const std::string& text, Vector2 centre, Vector2 size, float fontSize,
                Color colour, float outline = 0.0f)
    {
        RectTransform* rect = MakeRect(parent, "Label " + text, centre, size);
        Text* t = rect->GetGameObject()->AddComponent<Text>();
        t->SetText(text);
        t->SetFontSize(fontSize);
        t->SetColor(colour);
        t->SetOutlineWidth(outline);
        // Labels lie on top of buttons and must not catch the pointer in their place.
        t->SetRaycastTarget(false);
        return t;
    }

    Button* MenuButton(Core::Transform* parent, const std::string& text, Vector2 centre)
    {
        Button* b = MakeButton(parent, "Button " + text, centre, {260, 64});
        // The cast is unchecked and relies on MakeButton giving the button an Image as its target
        // graphic.
        auto* image = static_cast<Image*>(b->TargetGraphic());
        image->SetSprite(SpriteNamed("button"));
        image->SetType(Image::Type::Sliced);
        ColorBlock colors;
        colors.normalColor = Color::FromHex(0xF2EFE8);
        colors.highlightedColor = Color::FromHex(0xFFFFFF);
        colors.pressedColor = Color::FromHex(0xC9C4B8);
        colors.selectedColor = ACCENT;
        colors.disabledColor = Color{0.55f, 0.55f, 0.6f, 0.6f};
        // Without a fade the tint of a state applies at once, so a single frame already shows the
        // final colours.
        colors.fadeDuration = 0.0f;
        b->SetColors(colors);
        Label(b->GetTransform(), text, {0, 3}, {240, 50}, 30, INK);
        return b;
    }
};

TEST_F(ShowcaseScreenshotTest, ATestCanvasLooksRight)
{
    auto* scaler = canvas->GetGameObject()->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    // Equal to the size of the field below, which therefore fills the whole reference area.
    scaler->SetReferenceResolution({800, 600});
    EventSystem* es = MakeEventSystem();

    Image* field = MakeImage(canvas->GetTransform(), "Field", {0, 0}, {800, 600});
    field->SetColor(FIELD);

    // Top bar: an experience bar whose fill is cut by a mask at 62 %.
    RectTransform* barBack = MakeRect(canvas->GetTransform(), "XP Back", {0, 270}, {760, 30});
    Image* back = barBack->GetGameObject()->AddComponent<Image>();
    back->SetSprite(SpriteNamed("rounded_rect"));
    back->SetType(Image::Type::Sliced);
    back->SetColor(INK);
    RectTransform* barMask = RectTransform::Create("XP Mask", barBack);
    // The mask covers the left 62 % of the bar. The bar runs from -380 to 380, so the mask ends at
    // -380 + 760 * 0.62 = 91.2; the offsets inset it by 4 on the left, top and bottom but not on
    // the right.
    barMask->SetAnchors({0, 0}, {0.62f, 1});
    barMask->SetPivot({0, 0.5f});
    barMask->SetOffsetMin({4, 4});
    barMask->SetOffsetMax({0, -4});
    barMask->GetGameObject()->AddComponent<RectMask2D>();
    RectTransform* fillRect = RectTransform::Create("XP Fill", barMask);
    fillRect->SetAnchors({0, 0}, {0, 1});
    fillRect->SetPivot({0, 0.5f});
    // The full inner width, 760 less 4 at either end, and not the width of the mask. The fill is
    // thus longer than what shows, and its right edge is cut by the mask.
    fillRect->SetSizeDelta({752, 0});
    Image* fill = fillRect->GetGameObject()->AddComponent<Image>();
    fill->SetSprite(SpriteNamed("bar_fill"));
    fill->SetType(Image::Type::Sliced);
    fill->SetColor(Color::FromHex(0x5AD1E6));
    Label(barBack, "等级 7", {0, 0}, {200, 30}, 20, Color::White(), 2);

    // A cooldown dial: a radial fill over a circle.
    Image* dial = MakeImage(canvas->GetTransform(), "Dial", {-320, 170}, {90, 90});
    dial->SetSprite(SpriteNamed("circle"));
    dial->SetColor(Color::FromHex(0x7A86B8));
    Image* sweep = MakeImage(dial->GetTransform(), "Sweep", {0, 0}, {90, 90});
    sweep->SetSprite(SpriteNamed("circle"));
    sweep->SetColor(ACCENT);
    sweep->SetType(Image::Type::Filled);
    sweep->SetFillMethod(Image::FillMethod::Radial360);
    sweep->SetFillOrigin(static_cast<int>(Image::Origin360::Top));
    // Covers 0.7 * 360 = 252 degrees starting from the top; the circle beneath shows through in
    // the rest.
    sweep->SetFillAmount(0.7f);

    // The window: a sliced rounded panel with a title and three buttons.
    RectTransform* window = MakeRect(canvas->GetTransform(), "Window", {0, -30}, {360, 420});
    Image* panel = window->GetGameObject()->AddComponent<Image>();
    panel->SetSprite(SpriteNamed("panel"));
    panel->SetType(Image::Type::Sliced);
    panel->SetColor(PANEL);
    Label(window, "暂停", {0, 160}, {300, 60}, 40, Color::White(), 3);
    Button* resume = MenuButton(window, "继续游戏", {0, 70});
    MenuButton(window, "设置", {0, -15});
    Button* locked = MenuButton(window, "退出", {0, -100});
    // Puts the disabled tint into the picture next to the normal and the selected one.
    locked->SetInteractable(false);
    Label(window, "按返回键继续", {0, -175}, {320, 30}, 20, Color::FromHex(0xC8CCE0));

    // Selection arrows on either side of the selected button.
    for (int side = -1; side <= 1; side += 2) {
        // The button is 130 wide on either side of its centre and the arrow 18, so at 160 the
        // arrow starts 12 clear of the button and ends at 178, still inside the window's 180.
        Image* arrow =
            MakeImage(resume->GetTransform(), side < 0 ? "Left Arrow" : "Right Arrow", {side * 160.0f, 0}, {36, 36});
        arrow->SetSprite(SpriteNamed("arrow"));
        arrow->SetColor(ACCENT);
        arrow->SetRaycastTarget(false);
        // One sprite serves both sides; the negative x scale mirrors it on the right.
        arrow->GetTransform()->SetLocalScale({side < 0 ? 1.0f : -1.0f, 1, 1});
    }
    es->SetSelectedGameObject(resume->GetGameObject());

    const std::string path = (std::filesystem::current_path() / "ui_showcase.png").string();
    // A picture left by an earlier run would satisfy the check for the file below even if this run
    // wrote none.
    std::filesystem::remove(path);
    Render::RenderSystem::RequestScreenshot(path);
    const Render::Image frame = Frame();
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    std::cout << "UI showcase screenshot: " << path << "\n";

    // Spot checks of what the picture must show.
    // The selected button wears the accent; the others their light colour.
    EXPECT_PIXEL(frame, Vector2(-90, 40), ACCENT * Color::FromHex(0xE2E2E6));
    // Taken at the left of the second button, clear of its text. The factor is the same as for the
    // selected button above, so the two checks differ in the tint alone.
    EXPECT_PIXEL(frame, Vector2(-90, -30), Color::FromHex(0xF2EFE8) * Color::FromHex(0xE2E2E6));
    // The dial is centred on (-320, 170) with radius 45. This point is 40 left and 40 down, about
    // 57 away: beyond the circle, yet within the 45 of the square.
    EXPECT_PIXEL(frame, Vector2(-360, 130), FIELD); // outside the round dial, inside its square
    // The same 91.2 at which the mask ends. The checks look 30 before it, where the fill shows,
    // and 10 past it, where the dark back of the bar must be bare.
    const float barRight = -380 + 760 * 0.62f;
    EXPECT_FALSE(Near(At(frame, {barRight + 10, 272}), At(frame, {barRight - 30, 272})))
        << "the bar fill stops at the mask";
    EXPECT_PIXEL(frame, Vector2(barRight + 10, 272), INK);
}

} // namespace
} // namespace Engine::UI::Testing
