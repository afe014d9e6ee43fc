#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/text/TextAlignment.h"
#include "engine/ui/ColorBlock.h"
#include "game/ui/UIStyle.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine::Core {
class Transform;
}
namespace Engine::Render {
struct Sprite;
}
namespace Engine::UI {
class Button;
class Image;
class RectTransform;
class Slider;
class Text;
} // namespace Engine::UI

namespace Fernhollow::UI {

// A string-table key and the values its placeholders take.
struct TextKey {
    std::string key;
    std::vector<std::string> values;
};

// What a label shows: a text as written (numbers, names already looked up)
// or a string-table text that follows the chosen language.
struct LabelText {
    LabelText(std::string written) : text(std::move(written)) {}
    LabelText(const char* written) : text(written) {}
    LabelText(TextKey key) : localized(std::move(key)), keyed(true) {}

    std::string text;
    TextKey localized;
    bool keyed = false;
};

// The building blocks every window and screen of the game is laid out with,
// in canvas units of the reference layout (UIStyle::REFERENCE_RESOLUTION).
// Positions are anchored positions from the anchor (the parent's centre
// unless one is given); colours and sizes follow UIStyle.
class UIKit {
public:
    using Vector2 = Engine::Core::Vector2;
    using Color = Engine::Core::Color;

    static constexpr Vector2 CENTER{0.5f, 0.5f};

    // Primary buttons wear the accent; the others are light.
    enum class ButtonLook { Primary, Secondary };

    static Engine::UI::RectTransform* Rect(Engine::Core::Transform* parent, const std::string& name, Vector2 position,
                                           Vector2 size, Vector2 anchor = CENTER, Vector2 pivot = CENTER);
    // Anchors 0..1: fills the parent.
    static Engine::UI::RectTransform* Stretch(Engine::Core::Transform* parent, const std::string& name);

    // A flat image (white unless coloured) that takes pointer hits, a sprite
    // (aspect kept) when one is named.
    static Engine::UI::Image* Image(Engine::UI::RectTransform* rect, Color color, std::string_view sprite = {});
    // The same that takes no pointer hits: a picture to look at.
    static Engine::UI::Image* Picture(Engine::UI::RectTransform* rect, std::string_view sprite,
                                      Color color = Color::White());
    // A picture covering a whole screen rectangle, drawn as a three by three
    // grid (sliced with one-third borders) laid out for the reference
    // resolution: the software renderer mis-draws, and can crash on, a single
    // textured quad that large.
    static Engine::UI::Image* Backdrop(Engine::UI::RectTransform* rect, std::string_view sprite, Color color);
    // A nine-sliced rounded panel in the given colour.
    static Engine::UI::Image* Panel(Engine::UI::RectTransform* rect, Color color,
                                    std::string_view sprite = UIStyle::SPRITE_PANEL);
    // A window-sized panel: the sliced rim and corners from the sprite, the
    // wide middle as flat colour. The software renderer garbles (and can
    // crash on) textured triangles of several hundred pixels each way, so
    // large panels keep their textured parts thin.
    static Engine::UI::Image* WindowPanel(Engine::UI::RectTransform* rect, Color color);

    // An outlined label that takes no pointer hits; its lines wrap at the
    // rectangle's width.
    static Engine::UI::Text*
    Label(Engine::UI::RectTransform* rect, const LabelText& text, float fontSize, Color color, float outline = 0.0f,
          Engine::Text::HorizontalAlignment horizontal = Engine::Text::HorizontalAlignment::Center);
    // The same on one line: it breaks only at "\n" and may overflow its rectangle.
    static Engine::UI::Text*
    LineLabel(Engine::UI::RectTransform* rect, const LabelText& text, float fontSize, Color color, float outline = 0.0f,
              Engine::Text::HorizontalAlignment horizontal = Engine::Text::HorizontalAlignment::Center);

    // A large rounded button with a one-line label (its object is named
    // "Label"), an optional icon left of it, and the selection arrows.
    static Engine::UI::Button* Button(Engine::Core::Transform* parent, const std::string& name, const LabelText& label,
                                      Vector2 position, Vector2 size, ButtonLook look,
                                      float fontSize = UIStyle::FONT_BUTTON, std::string_view icon = {});
    // A round button showing only an icon.
    static Engine::UI::Button* RoundButton(Engine::Core::Transform* parent, const std::string& name, Vector2 position,
                                           float diameter, std::string_view icon, Color color);
    // A slider on `owner` (a row whose graphic shows its selection) with its
    // track at `position`: a dark groove, an accent fill up to the value and
    // a round handle. Only presses on the track set the value.
    static Engine::UI::Slider* Slider(Engine::UI::RectTransform* owner, Vector2 position, Vector2 trackSize);
    static Engine::UI::ColorBlock ButtonColors(ButtonLook look);
    // For buttons whose sprite carries the colour (white tint when normal).
    static Engine::UI::ColorBlock SpriteButtonColors();
    // State tints for a selectable drawn in `base` (cards, toggle rows).
    static Engine::UI::ColorBlock TintColors(Color base);

    // The sprite of the render system's library, or none (warned once per name).
    static const Engine::Render::Sprite* FindSprite(std::string_view name);
};

} // namespace Fernhollow::UI
