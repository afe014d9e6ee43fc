/*
 * Turns wheel and right stick movement into scroll steps of fixed length while the pointer is over
 * the view. Update reads the devices and passes each movement through ScrollBy, which builds an
 * event and sends it to OnScroll, where the step is set and given to the base view. The swallow
 * flag tells these events from the platform's own.
 */
#include "game/ui/menu/CustomScrollView.h"

#include "engine/input/Gamepad.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Mouse.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"

#include <cmath>
#include <limits>

namespace Fernhollow::Menu {

namespace {

float WheelY()
{
    const Engine::Input::InputSystem* system = Engine::Input::InputSystem::Active();
    const Engine::Input::Mouse* mouse = system ? system->CurrentMouse() : nullptr;
    return mouse ? mouse->Scroll().y : 0.0f;
}

} // namespace

void CustomScrollView::OnPointerEnter(Engine::UI::PointerEventData&) { isMouseOver = true; }

void CustomScrollView::OnPointerExit(Engine::UI::PointerEventData&) { isMouseOver = false; }

void CustomScrollView::Update()
{
    if (!isMouseOver) {
        return;
    }
    const Engine::Input::InputSystem* system = Engine::Input::InputSystem::Active();
    if (!system) {
        return;
    }
    if (const Engine::Input::Mouse* mouse = system->CurrentMouse(); mouse && mouse->Scroll().y != 0.0f) {
        ScrollBy({0.0f, mouse->Scroll().y}, false);
    }
    if (const Engine::Input::Gamepad* pad = system->CurrentGamepad(); pad && pad->RightStick().y != 0.0f) {
        ScrollBy({0.0f, pad->RightStick().y}, true);
    }
}

void CustomScrollView::ScrollBy(Engine::Core::Vector2 delta, bool fromGamepad)
{
    Engine::UI::PointerEventData data(Engine::UI::EventSystem::Current());
    data.scrollDelta = delta;
    gamepad = fromGamepad;
    // Lifted just for this call; otherwise OnScroll would drop the event, since the wheel is still
    // rolling when Update sends it.
    swallowMouseWheelScrolls = false;
    OnScroll(data);
    swallowMouseWheelScrolls = true;
}

void CustomScrollView::OnScroll(Engine::UI::PointerEventData& eventData)
{
    if (swallowMouseWheelScrolls && WheelY() != 0.0f) {
        return;
    }
    Engine::Core::Vector2 delta = eventData.scrollDelta;
    if (std::fabs(delta.y) > std::numeric_limits<float>::denorm_min()) {
        // Only the sign of the movement counts. With a sensitivity of 20, a wheel delta of 3
        // becomes 20, and a stick at 0.4 becomes 20 / 5 = 4. Any sideways part is dropped.
        delta = {0.0f, delta.y > 0.0f ? ScrollSensitivity() : -ScrollSensitivity()};
    }
    if (gamepad) {
        delta = delta / GAMEPAD_STEP_DIVISOR;
    }
    eventData.scrollDelta = delta;
    ScrollRect::OnScroll(eventData);
}

} // namespace Fernhollow::Menu
