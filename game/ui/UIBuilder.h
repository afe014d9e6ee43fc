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

namespace Fernhollow::UI {

// Small layout helpers the in-game screens are built with. Positions are
// anchored positions in canvas units from the anchor (the parent's centre
// unless an anchor is given); everything uses the shared UIStyle.
class UIBuilder {
public:
    using Vector2 = Engine::Core::Vector2;
    using Color = Engine::Core::Color;

    static constexpr Vector2 CENTER{0.5f, 0.5f};

    static Engine::UI::RectTransform* Rect(Engine::Core::Transform* parent, const std::string& name, Vector2 position,
                                           Vector2 size, Vector2 anchor = CENTER, Vector2 pivot = CENTER);
    // Anchors 0..1: fills the parent.
    static Engine::UI::RectTransform* Stretch(Engine::Core::Transform* parent, const std::string& name);

    // A flat image (white unless coloured), a sprite when one is named.
    static Engine::UI::Image* Image(Engine::UI::RectTransform* rect, Color color, std::string_view sprite = {});
    // A nine-sliced rounded panel in the given colour.
    static Engine::UI::Image* Panel(Engine::UI::RectTransform* rect, Color color,
                                    std::string_view sprite = "panel");

    // A window-sized panel: the sliced rim and corners from the sprite, the
    // wide middle as flat colour. The software renderer garbles (and can
    // crash on) textured triangles of several hundred pixels each way, so
    // large panels keep their textured parts thin.
    static Engine::UI::Image* WindowPanel(Engine::UI::RectTransform* rect, Color color);

    // An outlined label that takes no pointer hits.
    static Engine::UI::Text* Label(Engine::UI::RectTransform* rect, const std::string& text, float fontSize,
                                   Color color, float outline,
                                   Engine::Text::HorizontalAlignment horizontal = Engine::Text::HorizontalAlignment::Center);

    // A large rounded button with a centred label and the selection arrows.
    // Primary buttons wear the accent; the others are light.
    static Engine::UI::Button* Button(Engine::Core::Transform* parent, const std::string& name,
                                      const std::string& label, Vector2 position, Vector2 size, bool primary);
    static Engine::UI::ColorBlock ButtonColors(bool primary);
    // State tints for a selectable drawn in `base` (cards, toggle rows).
    static Engine::UI::ColorBlock TintColors(Color base);

    // The sprite of the render system's library, or none (warned once per name).
    static const Engine::Render::Sprite* FindSprite(std::string_view name);
};

} // namespace Fernhollow::UI
