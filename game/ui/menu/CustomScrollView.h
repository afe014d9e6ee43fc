#pragma once

#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/ScrollRect.h"

namespace Fernhollow::Menu {

// The list windows' scroll view. Each roll of the mouse wheel over it, and
// each frame the gamepad's right stick is pushed while the pointer is over it,
// scrolls by a fixed step (the scroll sensitivity) whatever the wheel's
// speed; gamepad steps are a fifth as long. The platform's own wheel events
// are swallowed while the wheel rolls, so a roll counts once. The step is
// handed to the platform view, which scales it by the sensitivity once more:
// a wheel notch moves the content by sensitivity squared canvas units.
class CustomScrollView : public Engine::UI::ScrollRect,
                         public Engine::UI::IPointerEnterHandler,
                         public Engine::UI::IPointerExitHandler {
public:
    static constexpr float GAMEPAD_STEP_DIVISOR = 5.0f;

    bool swallowMouseWheelScrolls = true;
    bool isMouseOver = false;
    bool gamepad = false;

    void OnPointerEnter(Engine::UI::PointerEventData& eventData) override;
    void OnPointerExit(Engine::UI::PointerEventData& eventData) override;
    void OnScroll(Engine::UI::PointerEventData& eventData) override;

protected:
    void Update() override;

private:
    void ScrollBy(Engine::Core::Vector2 delta, bool fromGamepad);
};

} // namespace Fernhollow::Menu
