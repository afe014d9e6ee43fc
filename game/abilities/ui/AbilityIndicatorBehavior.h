#pragma once

#include "engine/core/Component.h"

namespace Engine::Render {
struct Sprite;
}
namespace Engine::UI {
class Image;
class Text;
} // namespace Engine::UI

namespace Fernhollow::Abilities {

// One slot of a row of held abilities: the ability's icon and its level number.
class AbilityIndicatorBehavior : public Engine::Core::Component {
public:
    // Authored.
    Engine::UI::Image* iconImage = nullptr;
    Engine::UI::Text* levelText = nullptr;

    // A held ability at a level index (shown 1-based); evolutions show no number.
    void Show(const Engine::Render::Sprite* icon, int level, bool showLevel);
    // An empty slot.
    void Show();
    void Hide();
};

} // namespace Fernhollow::Abilities
