/*
 * Builds UI pieces in code by creating rect transforms, adding graphic components to their game
 * objects and styling them from UIStyle. Rect and Stretch create the objects; Image, Panel and
 * Label dress an existing rect; WindowPanel and Button combine these into finished widgets.
 * Sprites are looked up by name through FindSprite, and a missing one leaves the piece usable in
 * its plain colour. The returned pointers let the caller adjust a piece further.
 */
#include "game/ui/UIBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/input/HighlightableButtonUI.h"
#include "game/ui/UIStyle.h"

#include <set>

namespace Fernhollow::UI {

using Engine::UI::RectTransform;

// Both anchor corners get the same point, so the rect keeps the given size whatever the parent's
// size, and the position is measured from that point to the pivot.
RectTransform* UIBuilder::Rect(Engine::Core::Transform* parent, const std::string& name, Vector2 position,
                               Vector2 size, Vector2 anchor, Vector2 pivot)
{
    RectTransform* rect = RectTransform::Create(name, parent);
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot(pivot);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

RectTransform* UIBuilder::Stretch(Engine::Core::Transform* parent, const std::string& name)
{
    RectTransform* rect = RectTransform::Create(name, parent);
    rect->StretchToParent();
    return rect;
}

const Engine::Render::Sprite* UIBuilder::FindSprite(std::string_view name)
{
    const Engine::Render::Sprite* sprite = Engine::Render::RenderSystem::Sprites().Find(name);
    if (!sprite) {
        // Once per name: a missing file shows as flat colour, not as a flood of messages.
        static std::set<std::string, std::less<>> reported;
        // insert reports true only when the name was not in the set yet, which limits the warning
        // to the first miss. The set is static and so shared by all callers.
        if (reported.insert(std::string(name)).second) {
            Engine::Core::Log::Warning("UI sprite " + std::string(name) + " is not loaded; drawn as flat colour");
        }
    }
    return sprite;
}

Engine::UI::Image* UIBuilder::Image(RectTransform* rect, Color color, std::string_view sprite)
{
    auto* image = rect->GetGameObject()->AddComponent<Engine::UI::Image>();
    image->SetColor(color);
    // An empty name skips the lookup, so a deliberately flat image logs no warning.
    if (!sprite.empty()) {
        image->SetSprite(FindSprite(sprite));
        image->SetPreserveAspect(true);
    }
    return image;
}

Engine::UI::Image* UIBuilder::Panel(RectTransform* rect, Color color, std::string_view sprite)
{
    auto* image = rect->GetGameObject()->AddComponent<Engine::UI::Image>();
    image->SetColor(color);
    image->SetSprite(FindSprite(sprite));
    // Slicing keeps the corners at a constant size while the edges and centre stretch, so one
    // sprite serves panels of many sizes.
    image->SetType(Engine::UI::Image::Type::Sliced);
    image->SetPixelsPerUnitMultiplier(UIStyle::PANEL_CORNER_MULTIPLIER);
    return image;
}

// Draws the panel in two layers: a sliced rim without its centre, and a child image without a
// sprite for the middle. The rim is returned, so later changes to its colour do not reach the
// middle.
Engine::UI::Image* UIBuilder::WindowPanel(RectTransform* rect, Color color)
{
    Engine::UI::Image* rim = Panel(rect, color, UIStyle::SPRITE_PANEL);
    rim->SetFillCenter(false);
    // The panel sprite's face colour, so the flat middle meets the rim without a seam.
    constexpr Color FACE = Color::FromHex(0xE6E6EA);
    const Engine::UI::Insets border = rim->Border();
    // Overlaps the rim's inner edge by a little; the rim's outline stays outside it.
    constexpr float OVERLAP = 2.0f;
    // Turns border widths from sprite pixels into canvas units. With a border of 20 pixels and a
    // factor of 2, the middle starts 20 * 2 - 2 = 38 units in from that side.
    const float k = rim->UnitsPerSpritePixel();
    RectTransform* middle = Stretch(rect, "Panel Middle");
    middle->SetOffsetMin({border.left * k - OVERLAP, border.bottom * k - OVERLAP});
    // The maximum offsets count from the parent's top right corner, so they are negative to move
    // the edge inwards.
    middle->SetOffsetMax({-(border.right * k - OVERLAP), -(border.top * k - OVERLAP)});
    Engine::UI::Image* fill = Image(middle, color * FACE);
    // Pointer hits go to the rim's image rather than to this child.
    fill->SetRaycastTarget(false);
    return rim;
}

Engine::UI::Text* UIBuilder::Label(RectTransform* rect, const std::string& text, float fontSize, Color color,
                                   float outline, Engine::Text::HorizontalAlignment horizontal)
{
    auto* label = rect->GetGameObject()->AddComponent<Engine::UI::Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetOutlineWidth(outline);
    label->SetOutlineColor(UIStyle::INK);
    label->SetAlignment(horizontal, Engine::Text::VerticalAlignment::Middle);
    label->SetRaycastTarget(false);
    return label;
}

Engine::UI::ColorBlock UIBuilder::ButtonColors(bool primary)
{
    Engine::UI::ColorBlock colors;
    if (primary) {
        colors.normalColor = UIStyle::ACCENT;
        colors.highlightedColor = UIStyle::ACCENT_LIGHT;
        colors.pressedColor = UIStyle::ACCENT_DARK;
    } else {
        colors.normalColor = UIStyle::BUTTON_LIGHT;
        colors.highlightedColor = Color::White();
        colors.pressedColor = Color::FromHex(0xC9C4B8);
    }
    // Selection looks the same for both kinds of button, so a keyboard or gamepad player finds the
    // accent colour on either.
    colors.selectedColor = UIStyle::ACCENT_LIGHT;
    colors.disabledColor = UIStyle::DISABLED;
    colors.fadeDuration = 0.08f;
    return colors;
}

Engine::UI::ColorBlock UIBuilder::TintColors(Color base)
{
    Engine::UI::ColorBlock colors;
    colors.normalColor = base;
    // Each state is blended from the base: a channel of 0.5 becomes 0.5 + 0.5 * 0.12 = 0.56 when
    // highlighted and 0.5 * 0.8 = 0.4 when pressed. Selection moves 55% of the way to the accent,
    // so it stands out more than hovering.
    colors.highlightedColor = Color::Lerp(base, Color::White(), 0.12f);
    colors.pressedColor = Color::Lerp(base, Color::Black(), 0.2f);
    colors.selectedColor = Color::Lerp(base, UIStyle::ACCENT, 0.55f);
    colors.disabledColor = UIStyle::DISABLED;
    colors.fadeDuration = 0.08f;
    return colors;
}

Engine::UI::Button* UIBuilder::Button(Engine::Core::Transform* parent, const std::string& name,
                                      const std::string& label, Vector2 position, Vector2 size, bool primary)
{
    RectTransform* rect = Rect(parent, name, position, size);
    // The image stays white because the button's state colours supply the tint; a coloured image
    // would be multiplied with them.
    Engine::UI::Image* background = Panel(rect, Color::White(), UIStyle::SPRITE_BUTTON);
    auto* button = rect->GetGameObject()->AddComponent<Engine::UI::Button>();
    button->SetTargetGraphic(background);
    button->SetColors(ButtonColors(primary));
    rect->GetGameObject()->AddComponent<Input::HighlightableButtonUI>();

    // The sprite's lit face sits a little above its centre.
    RectTransform* text = Rect(rect, "Label", {0.0f, 4.0f}, {size.x - 40.0f, size.y - 20.0f});
    Label(text, label, UIStyle::FONT_BUTTON, UIStyle::INK, 0.0f);
    return button;
}

} // namespace Fernhollow::UI
