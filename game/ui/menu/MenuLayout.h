#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/text/TextAlignment.h"
#include "engine/ui/ColorBlock.h"

#include <string>
#include <string_view>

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
class Text;
} // namespace Engine::UI

namespace Fernhollow::Menu {

// The building blocks the menu screens are laid out with, in canvas units of
// the 1920 x 1080 reference layout. Positions are anchored positions from the
// anchor (the parent's centre unless given). Colours and sizes follow the
// game's shared UI style.
class MenuLayout {
public:
    using Vector2 = Engine::Core::Vector2;
    using Color = Engine::Core::Color;

    static constexpr Vector2 CENTER{0.5f, 0.5f};

    // Sprites of content/ui/menu and of the shared UI sprites.
    static constexpr const char* BACKGROUND = "menu/background";
    static constexpr const char* GOLD = "menu/gold";
    static constexpr const char* LOCK = "menu/lock";
    static constexpr const char* CHEVRON = "menu/chevron";
    static constexpr const char* FERN = "menu/fern";
    static constexpr const char* ICON_UPGRADES = "menu/icon_upgrades";
    static constexpr const char* ICON_CHARACTERS = "menu/icon_characters";
    static constexpr const char* ICON_SETTINGS = "menu/icon_settings";
    static constexpr const char* ICON_SOUND = "menu/icon_sound";
    static constexpr const char* ICON_MUSIC = "menu/icon_music";
    static constexpr const char* ICON_VIBRATION = "menu/icon_vibration";
    static constexpr const char* ICON_VIDEO = "menu/icon_video";
    static constexpr const char* TOGGLE_ON = "menu/toggle_on";
    static constexpr const char* TOGGLE_OFF = "menu/toggle_off";
    static constexpr const char* PLAY_ENABLED = "menu/play_enabled";
    static constexpr const char* PLAY_DISABLED = "menu/play_disabled";
    static constexpr const char* SPINNER = "menu/spinner";
    static constexpr const char* STAGE_UNKNOWN = "menu/stage_unknown";
    static constexpr const char* PANEL = "panel";
    static constexpr const char* BUTTON = "button";
    static constexpr const char* ROUNDED = "rounded_rect";
    static constexpr const char* CIRCLE = "circle";

    // Corner size of the menu's own sliced buttons, in their sprite pixels.
    static constexpr float PLAY_BUTTON_BORDER = 44.0f;

    enum class ButtonLook { Primary, Secondary };

    static Engine::UI::RectTransform* Rect(Engine::Core::Transform* parent, const std::string& name, Vector2 position,
                                           Vector2 size, Vector2 anchor = CENTER, Vector2 pivot = CENTER);
    static Engine::UI::RectTransform* Stretch(Engine::Core::Transform* parent, const std::string& name);

    // A sprite (aspect kept) or, without one, a flat colour; takes no pointer hits.
    static Engine::UI::Image* Picture(Engine::UI::RectTransform* rect, std::string_view sprite, Color color = Color::White());
    // A picture covering a whole screen rectangle, drawn as a three by three
    // grid (sliced with one-third borders) laid out for the reference
    // resolution: the software renderer mis-draws, and can crash on, a single
    // textured quad that large.
    static Engine::UI::Image* Backdrop(Engine::UI::RectTransform* rect, std::string_view sprite, Color color);
    // A nine-sliced rounded panel in the given colour.
    static Engine::UI::Image* Panel(Engine::UI::RectTransform* rect, Color color, std::string_view sprite = PANEL);
    // An outlined label that takes no pointer hits.
    static Engine::UI::Text* Label(Engine::UI::RectTransform* rect, const std::string& text, float fontSize, Color color,
                                   float outline = 0.0f,
                                   Engine::Text::HorizontalAlignment horizontal = Engine::Text::HorizontalAlignment::Center);

    // A large rounded button with a label, an optional icon left of it, and
    // the selection arrows. The label's object is named "Label".
    static Engine::UI::Button* Button(Engine::Core::Transform* parent, const std::string& name, const std::string& label,
                                      Vector2 position, Vector2 size, ButtonLook look, std::string_view icon = {});
    // A round button showing only an icon.
    static Engine::UI::Button* RoundButton(Engine::Core::Transform* parent, const std::string& name, Vector2 position,
                                           float diameter, std::string_view icon, Color color);
    static Engine::UI::ColorBlock ButtonColors(ButtonLook look);
    // For buttons whose sprite carries the colour (white tint when normal).
    static Engine::UI::ColorBlock SpriteButtonColors();

    // The sprite of the render system's library, or none (warned once per name).
    static const Engine::Render::Sprite* FindSprite(std::string_view name);
};

} // namespace Fernhollow::Menu
