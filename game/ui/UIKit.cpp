/*
 * Builds UI objects in code: the layout helpers create or take a rectangle, add components to it
 * and return the piece the caller will adjust. Larger pieces are made from smaller ones, so Button
 * puts a Panel, a LineLabel and perhaps a Picture on Rects, and WindowPanel lays a flat Image over
 * a Panel. Sprite names go through FindSprite, whose null result leaves the image as flat colour.
 * The ColorBlock helpers only return values, which the caller hands to a button or another
 * selectable.
 */
#include "game/ui/UIKit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Insets.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/input/HighlightableButtonUI.h"
#include "game/ui/LocalizedText.h"

#include <set>

namespace Fernhollow::UI {

using Engine::UI::RectTransform;

// Asks the library on each call and remembers only the names already reported, so a sprite that
// joins the library later is still found. The result is null for a missing one; check it before
// reading its fields, as Backdrop does.
const Engine::Render::Sprite* UIKit::FindSprite(std::string_view name)
{
    const Engine::Render::Sprite* sprite = Engine::Render::RenderSystem::Sprites().Find(name);
    if (!sprite) {
        // Once per name: a missing file shows as flat colour, not as a flood of messages.
        static std::set<std::string, std::less<>> reported;
        if (reported.insert(std::string(name)).second) {
            Engine::Core::Log::Warning("UI sprite " + std::string(name) + " is not loaded; drawn as flat colour");
        }
    }
    return sprite;
}

RectTransform* UIKit::Rect(Engine::Core::Transform* parent, const std::string& name, Vector2 position, Vector2 size,
                           Vector2 anchor, Vector2 pivot)
{
    RectTransform* rect = RectTransform::Create(name, parent);
    // Both anchors sit at one point, so the size delta is the rectangle's full size and does not
    // follow the parent's; Stretch is the one that does.
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot(pivot);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

RectTransform* UIKit::Stretch(Engine::Core::Transform* parent, const std::string& name)
{
    RectTransform* rect = RectTransform::Create(name, parent);
    rect->StretchToParent();
    return rect;
}

Engine::UI::Image* UIKit::Image(RectTransform* rect, Color color, std::string_view sprite)
{
    auto* image = rect->GetGameObject()->AddComponent<Engine::UI::Image>();
    image->SetColor(color);
    // An empty name skips the lookup, so a plain flat image logs no warning.
    if (!sprite.empty()) {
        image->SetSprite(FindSprite(sprite));
        image->SetPreserveAspect(true);
    }
    return image;
}

Engine::UI::Image* UIKit::Picture(RectTransform* rect, std::string_view sprite, Color color)
{
    Engine::UI::Image* image = Image(rect, color, sprite);
    // Lets presses reach what lies behind, such as the background of the button an icon sits on.
    image->SetRaycastTarget(false);
    return image;
}

Engine::UI::Image* UIKit::Backdrop(RectTransform* rect, std::string_view sprite, Color color)
{
    auto* image = rect->GetGameObject()->AddComponent<Engine::UI::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(false);
    const Engine::Render::Sprite* picture = FindSprite(sprite);
    image->SetSprite(picture);
    // Without a sprite there is no region to cut into thirds, so the image stays one flat
    // rectangle.
    if (!picture) {
        return image;
    }
    // Borders are in sprite pixels: a 960 by 540 region gives 320 and 180, which leaves a middle
    // cell of the same size.
    const float w = static_cast<float>(picture->region.width) / 3.0f;
    const float h = static_cast<float>(picture->region.height) / 3.0f;
    image->SetType(Engine::UI::Image::Type::Sliced);
    image->SetBorder(Engine::UI::Insets(w, h, w, h));
    // Corners a third of the reference screen: the grid fills it evenly.
    constexpr float REFERENCE_PIXELS_PER_UNIT = 100.0f;
    const float unitsPerPixel = REFERENCE_PIXELS_PER_UNIT / picture->pixelsPerUnit;
    // For that 960 by 540 sprite at 100 pixels per unit, unitsPerPixel is 1 and the multiplier 320
    // / 640 = 0.5, so 320 border pixels cover 640 canvas units. Only the width is used; the 180
    // pixel rows come out at 360, a third of 1080, because the sprite has the proportions of the
    // reference screen.
    image->SetPixelsPerUnitMultiplier(w * unitsPerPixel / (UIStyle::REFERENCE_RESOLUTION.x / 3.0f));
    return image;
}

// Unlike Image, this looks the sprite up even when the name is empty. It leaves pointer hits as
// they are: Button uses the panel as its target graphic, while Slider switches the hits off.
Engine::UI::Image* UIKit::Panel(RectTransform* rect, Color color, std::string_view sprite)
{
    auto* image = rect->GetGameObject()->AddComponent<Engine::UI::Image>();
    image->SetColor(color);
    image->SetSprite(FindSprite(sprite));
    image->SetType(Engine::UI::Image::Type::Sliced);
    image->SetPixelsPerUnitMultiplier(UIStyle::PANEL_CORNER_MULTIPLIER);
    return image;
}

Engine::UI::Image* UIKit::WindowPanel(RectTransform* rect, Color color)
{
    Engine::UI::Image* rim = Panel(rect, color, UIStyle::SPRITE_PANEL);
    rim->SetFillCenter(false);
    // The panel sprite's face colour, so the flat middle meets the rim without a seam.
    constexpr Color FACE = Color::FromHex(0xE6E6EA);
    const Engine::UI::Insets border = rim->Border();
    // Overlaps the rim's inner edge by a little; the rim's outline stays outside it.
    constexpr float OVERLAP = 2.0f;
    // Read after Panel has set the sprite and the multiplier. With a 20 pixel border and a k of 2,
    // the middle starts 40 - 2 = 38 units in from that side.
    const float k = rim->UnitsPerSpritePixel();
    RectTransform* middle = Stretch(rect, "Panel Middle");
    middle->SetOffsetMin({border.left * k - OVERLAP, border.bottom * k - OVERLAP});
    // Offsets at the top right corner point inwards when negative, so the same 38 units become
    // -38.
    middle->SetOffsetMax({-(border.right * k - OVERLAP), -(border.top * k - OVERLAP)});
    // A flat image has no sprite for the tint to multiply, so the face colour is multiplied in
    // here.
    Engine::UI::Image* fill = Image(middle, color * FACE);
    // Pointer hits over the middle fall to the rim's image, the one that is returned.
    fill->SetRaycastTarget(false);
    return rim;
}

namespace {

// Shared by Label and LineLabel, which differ only in the wrap flag. A keyed text goes to
// LocalizedText together with its placeholder values; a written one is set directly and is not
// tied to the string table.
Engine::UI::Text* MakeLabel(RectTransform* rect, const LabelText& text, float fontSize, Engine::Core::Color color,
                            float outline, Engine::Text::HorizontalAlignment horizontal, bool wrap)
{
    auto* label = rect->GetGameObject()->AddComponent<Engine::UI::Text>();
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetOutlineWidth(outline);
    label->SetOutlineColor(UIStyle::INK);
    label->SetAlignment(horizontal, Engine::Text::VerticalAlignment::Middle);
    label->SetRaycastTarget(false);
    label->SetWrap(wrap);
    if (text.keyed) {
        LocalizedText::Attach(label, text.localized.key, text.localized.values);
    } else {
        label->SetText(text.text);
    }
    return label;
}

} // namespace

Engine::UI::Text* UIKit::Label(RectTransform* rect, const LabelText& text, float fontSize, Color color, float outline,
                               Engine::Text::HorizontalAlignment horizontal)
{
    return MakeLabel(rect, text, fontSize, color, outline, horizontal, true);
}

Engine::UI::Text* UIKit::LineLabel(RectTransform* rect, const LabelText& text, float fontSize, Color color,
                                   float outline, Engine::Text::HorizontalAlignment horizontal)
{
    return MakeLabel(rect, text, fontSize, color, outline, horizontal, false);
}

// The look decides the normal, highlighted and pressed colours; selected and disabled are the same
// for both looks.
Engine::UI::ColorBlock UIKit::ButtonColors(ButtonLook look)
{
    Engine::UI::ColorBlock colors;
    if (look == ButtonLook::Primary) {
        colors.normalColor = UIStyle::ACCENT;
        colors.highlightedColor = UIStyle::ACCENT_LIGHT;
        colors.pressedColor = UIStyle::ACCENT_DARK;
    } else {
        colors.normalColor = UIStyle::BUTTON_LIGHT;
        colors.highlightedColor = Color::White();
        colors.pressedColor = Color::FromHex(0xC9C4B8);
    }
    // Not the accent: a selected secondary button must not pass for the primary one.
    colors.selectedColor = UIStyle::SELECTED;
    colors.disabledColor = UIStyle::DISABLED;
    colors.fadeDuration = 0.08f;
    return colors;
}

Engine::UI::ColorBlock UIKit::SpriteButtonColors()
{
    Engine::UI::ColorBlock colors;
    // A tint multiplies the sprite's own colours and can only darken them, so the resting state is
    // plain white and the active states are warm shades below it.
    colors.normalColor = Color::White();
    colors.highlightedColor = Color::FromHex(0xFFF3DC);
    colors.pressedColor = Color::FromHex(0xD8C9AE);
    colors.selectedColor = Color::FromHex(0xFFF0CC);
    // The disabled sprite carries the look.
    colors.disabledColor = Color::White();
    colors.fadeDuration = 0.08f;
    return colors;
}

Engine::UI::ColorBlock UIKit::TintColors(Color base)
{
    Engine::UI::ColorBlock colors;
    colors.normalColor = base;
    // A channel of 0.5 becomes 0.56 when highlighted, 12% of the way to white, and 0.4 when
    // pressed, 20% of the way to black.
    colors.highlightedColor = Color::Lerp(base, Color::White(), 0.12f);
    colors.pressedColor = Color::Lerp(base, Color::Black(), 0.2f);
    colors.selectedColor = Color::Lerp(base, UIStyle::ACCENT, 0.55f);
    colors.disabledColor = UIStyle::DISABLED;
    colors.fadeDuration = 0.08f;
    return colors;
}

Engine::UI::Button* UIKit::Button(Engine::Core::Transform* parent, const std::string& name, const LabelText& label,
                                  Vector2 position, Vector2 size, ButtonLook look, float fontSize,
                                  std::string_view icon)
{
    RectTransform* rect = Rect(parent, name, position, size);
    // White, so that the state colours set below come out undimmed when they tint it.
    Engine::UI::Image* background = Panel(rect, Color::White(), UIStyle::SPRITE_BUTTON);
    auto* button = rect->GetGameObject()->AddComponent<Engine::UI::Button>();
    button->SetTargetGraphic(background);
    button->SetColors(ButtonColors(look));
    rect->GetGameObject()->AddComponent<Input::HighlightableButtonUI>();

    // The sprite's lit face sits a little above its centre.
    constexpr float LIFT = 5.0f;
    constexpr float MARGIN = 28.0f;
    if (icon.empty()) {
        // A 440 by 120 button gets a label area of 384 by 100.
        RectTransform* text = Rect(rect, "Label", {0.0f, LIFT}, {size.x - 2.0f * MARGIN, size.y - 20.0f});
        LineLabel(text, label, fontSize, UIStyle::INK);
        return button;
    }
    // Icon on the left, the text centred in what is left.
    const float iconSize = size.y * 0.56f;
    // Positions count from the button's centre. At 440 by 120 the icon is 67.2 wide and centred at
    // -220 + 28 + 33.6 = -158.4.
    const float iconX = -size.x / 2.0f + MARGIN + iconSize / 2.0f;
    RectTransform* iconRect = Rect(rect, "Icon", {iconX, LIFT}, {iconSize, iconSize});
    Picture(iconRect, icon);
    const float left = iconX + iconSize / 2.0f + 8.0f;
    const float right = size.x / 2.0f - MARGIN;
    // For the same button left is -116.8 and right 192, so the label is 308.8 wide and centred at
    // 37.6. The width stays positive only while size.x is above 64 plus the icon's size.
    RectTransform* text = Rect(rect, "Label", {(left + right) / 2.0f, LIFT}, {right - left, size.y - 20.0f});
    LineLabel(text, label, fontSize, UIStyle::INK);
    return button;
}

Engine::UI::Button* UIKit::RoundButton(Engine::Core::Transform* parent, const std::string& name, Vector2 position,
                                       float diameter, std::string_view icon, Color color)
{
    RectTransform* rect = Rect(parent, name, position, {diameter, diameter});
    auto* background = rect->GetGameObject()->AddComponent<Engine::UI::Image>();
    background->SetSprite(FindSprite(UIStyle::SPRITE_CIRCLE));
    background->SetColor(Color::White());
    auto* button = rect->GetGameObject()->AddComponent<Engine::UI::Button>();
    button->SetTargetGraphic(background);
    Engine::UI::ColorBlock colors = ButtonColors(ButtonLook::Primary);
    // Only the resting colour is the caller's; the other states keep those of the primary look.
    colors.normalColor = color;
    button->SetColors(colors);
    rect->GetGameObject()->AddComponent<Input::HighlightableButtonUI>();
    RectTransform* iconRect = Rect(rect, "Icon", {0.0f, 3.0f}, {diameter * 0.5f, diameter * 0.5f});
    Picture(iconRect, icon);
    return button;
}

// The track, fill and handle hang below the owner, while the Slider component sits on the owner
// itself. None of the pieces built here takes pointer hits, so the owner needs a graphic of its
// own to receive them.
Engine::UI::Slider* UIKit::Slider(RectTransform* owner, Vector2 position, Vector2 trackSize)
{
    RectTransform* track = Rect(owner, "Track", position, trackSize);
    Panel(track, UIStyle::SLOT, UIStyle::SPRITE_ROUNDED)->SetRaycastTarget(false);
    RectTransform* fill = RectTransform::Create("Fill", track);
    // The pivot is on the left edge, so a growing width extends the fill to the right.
    fill->SetPivot({0.0f, 0.5f});
    fill->SetSizeDelta({0.0f, 0.0f});
    Panel(fill, UIStyle::ACCENT, UIStyle::SPRITE_ROUNDED)->SetRaycastTarget(false);
    // A light knob in a dark rim, larger than the groove so a thumb finds it.
    const float knob = trackSize.y * 2.2f;
    RectTransform* handle = Rect(track, "Handle", {}, {knob, knob});
    Picture(handle, UIStyle::SPRITE_CIRCLE, UIStyle::INK);
    // A track 20 high gives a knob of 44 and a face of 34, which leaves a dark rim of 5 all round.
    // The track has to be higher than about 4.6 for the face to have any size.
    Picture(Rect(handle, "Face", {}, {knob - 10.0f, knob - 10.0f}), UIStyle::SPRITE_CIRCLE, UIStyle::BUTTON_LIGHT);

    auto* slider = owner->GetGameObject()->AddComponent<Engine::UI::Slider>();
    slider->SetTrackRect(track);
    slider->SetFillRect(fill);
    slider->SetHandleRect(handle);
    return slider;
}

} // namespace Fernhollow::UI
