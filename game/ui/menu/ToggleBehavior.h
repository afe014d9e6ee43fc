#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Engine::Render {
struct Sprite;
}
namespace Engine::UI {
class Button;
class Image;
} // namespace Engine::UI

namespace Fernhollow::Menu {

// An on/off switch made of a button and an image that shows one of two
// sprites. Clicking (pointer or submit) flips it; the button's click plays
// the click sound through the game's click hook.
class ToggleBehavior : public Engine::Core::Component {
public:
    // Authored.
    Engine::UI::Image* toggleImage = nullptr;
    const Engine::Render::Sprite* onSprite = nullptr;
    const Engine::Render::Sprite* offSprite = nullptr;
    Engine::UI::Button* toggleButton = nullptr;

    // Raised with the new state by every SetToggle.
    Engine::Core::Event<bool> onChanged;

    bool IsOn() const { return isOn; }
    void SetToggle(bool value);
    void OnToggleClicked();
    // Puts the UI selection on the toggle's button.
    void Select();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool isOn = false;
    Engine::Core::Ref<Engine::UI::Button> subscribedButton;
    Engine::Core::EventToken clickToken = 0;
};

} // namespace Fernhollow::Menu
