#pragma once

#include "engine/core/Component.h"
#include "engine/ui/MoveDirection.h"

#include <vector>

namespace Engine::Input {
class InputAction;
class Mouse;
class Touchscreen;
} // namespace Engine::Input

namespace Engine::UI {

class EventSystem;

// Feeds the event system (on the same object, else the current one) from
// engine/input every frame: the mouse (left button, wheel) and every finger
// of the touchscreen of the active input system, and, once bound, the
// navigate / submit / cancel actions of the game's UI map.
//
// A navigate vector past the dead zone moves once when it starts pointing a
// new way, then repeats after moveRepeatDelay every moveRepeatRate seconds
// of real time while held. Nothing is fed while the input system is
// captured. Bound actions must outlive the binding (or be
// unbound first).
class UIInputModule : public Core::Component {
public:
    static constexpr int TOUCH_POINTER_BASE = 1000;

    void SetPointerInput(bool value) { pointerInput = value; }
    bool PointerInput() const { return pointerInput; }

    void BindActions(Input::InputAction* navigate, Input::InputAction* submit, Input::InputAction* cancel);
    void UnbindActions();

    float MoveRepeatDelay() const { return moveRepeatDelay; }
    void SetMoveRepeatDelay(float seconds) { moveRepeatDelay = seconds; }
    float MoveRepeatRate() const { return moveRepeatRate; }
    void SetMoveRepeatRate(float seconds) { moveRepeatRate = seconds; }
    float MoveDeadzone() const { return moveDeadzone; }
    void SetMoveDeadzone(float value) { moveDeadzone = value; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    EventSystem* Target() const;
    void FeedMouse(EventSystem& es, const Input::Mouse& mouse);
    void FeedTouches(EventSystem& es, const Input::Touchscreen& touch);
    void FeedNavigation(EventSystem& es);

    bool pointerInput = true;
    Input::InputAction* navigate = nullptr;
    Input::InputAction* submit = nullptr;
    Input::InputAction* cancel = nullptr;
    float moveRepeatDelay = 0.5f;
    float moveRepeatRate = 0.1f;
    float moveDeadzone = 0.6f;

    MoveDirection heldDirection = MoveDirection::None;
    double nextRepeat = 0.0;
    bool mouseSeen = false;
    std::vector<int> activeTouches;
};

} // namespace Engine::UI
