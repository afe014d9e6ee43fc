/*
 * Turns the polled state of the active input system into calls on one event system: a pointer
 * sample for the mouse and for each finger in use, then navigate, submit and cancel. Update picks
 * the target and runs the feeders in that order. mouseSeen, activeTouches and heldDirection
 * remember what earlier frames fed, so a device or finger that disappears gets its pointer removed
 * and a held direction is not taken for a new one.
 */
#include "engine/ui/UIInputModule.h"

#include "engine/input/InputAction.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Mouse.h"
#include "engine/input/Touchscreen.h"
#include "engine/time/Clock.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

using Core::Vector2;

void UIInputModule::BindActions(Input::InputAction* navigateAction, Input::InputAction* submitAction,
                                Input::InputAction* cancelAction)
{
    navigate = navigateAction;
    submit = submitAction;
    cancel = cancelAction;
    // A direction already held when actions are bound counts as new, so it moves at the next feed
    // instead of waiting for the old repeat time.
    heldDirection = MoveDirection::None;
}

void UIInputModule::UnbindActions() { BindActions(nullptr, nullptr, nullptr); }

EventSystem* UIInputModule::Target() const
{
    // A disabled event system on this object is passed over in favour of the current one. The
    // result can be null, so callers check it.
    if (EventSystem* own = GetComponent<EventSystem>(); own && own->IsActiveAndEnabled()) {
        return own;
    }
    return EventSystem::Current();
}

void UIInputModule::Update()
{
    EventSystem* es = Target();
    if (!es) {
        return;
    }
    const Input::InputSystem* input = Input::InputSystem::Active();
    if (input && input->IsCaptured()) {
        // A screen over the game has the input; a held direction starts afresh after it.
        heldDirection = MoveDirection::None;
        return;
    }
    if (pointerInput) {
        const Input::Mouse* mouse = input ? input->CurrentMouse() : nullptr;
        if (mouse) {
            FeedMouse(*es, *mouse);
        } else if (mouseSeen) {
            // Clearing mouseSeen makes this removal happen once per disappearance, not on every
            // frame without a mouse.
            es->RemovePointer(EventSystem::MOUSE_POINTER_ID);
            mouseSeen = false;
        }
        const Input::Touchscreen* touch = input ? input->CurrentTouchscreen() : nullptr;
        if (touch) {
            FeedTouches(*es, *touch);
        } else {
            for (int id : activeTouches) {
                es->RemovePointer(id);
            }
            activeTouches.clear();
        }
    }
    FeedNavigation(*es);
}

void UIInputModule::FeedMouse(EventSystem& es, const Input::Mouse& mouse)
{
    PointerSample s;
    s.pointerId = EventSystem::MOUSE_POINTER_ID;
    s.position = mouse.Position();
    s.pressed = mouse.IsButtonPressed(Input::Mouse::Button::Left);
    s.pressedThisFrame = mouse.WasButtonPressedThisFrame(Input::Mouse::Button::Left);
    s.releasedThisFrame = mouse.WasButtonReleasedThisFrame(Input::Mouse::Button::Left);
    s.scroll = mouse.Scroll();
    es.ProcessPointer(s);
    mouseSeen = true;
}

void UIInputModule::FeedTouches(EventSystem& es, const Input::Touchscreen& touch)
{
    std::vector<int> seen;
    for (int slot = 0; slot < Input::Touchscreen::TOUCH_COUNT; ++slot) {
        const Input::Touchscreen::TouchState t = touch.Touch(slot);
        // A finger lifted this frame is no longer pressed but still has to be sampled, or its
        // release would never reach the event system. Only slots with none of the three flags are
        // skipped.
        if (!t.pressed && !t.began && !t.ended) {
            continue;
        }
        PointerSample s;
        // With a base of 1000, touchId 3 feeds pointer 1003.
        s.pointerId = TOUCH_POINTER_BASE + t.touchId;
        s.position = t.position;
        s.pressed = t.pressed;
        s.pressedThisFrame = t.began;
        s.releasedThisFrame = t.ended;
        s.touch = true;
        es.ProcessPointer(s);
        if (t.pressed) {
            seen.push_back(s.pointerId);
        }
    }
    // Fingers that vanished without a release (device reset).
    for (int id : activeTouches) {
        // A finger released normally this frame is missing from seen too, so PointerData is asked
        // whether the event system still holds its pointer before it is removed.
        if (std::find(seen.begin(), seen.end(), id) == seen.end() && es.PointerData(id)) {
            es.RemovePointer(id);
        }
    }
    activeTouches = std::move(seen);
}

void UIInputModule::FeedNavigation(EventSystem& es)
{
    const double now = Time::Clock::UnscaledNow();
    if (navigate) {
        const Vector2 move = navigate->ReadValue<Vector2>();
        MoveDirection direction = MoveDirection::None;
        // Squared lengths are compared, which saves a square root. With the default dead zone,
        // (0.5, 0.4) gives 0.41 against 0.36 and points right. A tie such as (0.5, 0.5) goes to
        // the vertical axis, here up.
        if (move.SqrMagnitude() >= moveDeadzone * moveDeadzone) {
            if (std::fabs(move.x) > std::fabs(move.y)) {
                direction = move.x > 0.0f ? MoveDirection::Right : MoveDirection::Left;
            } else {
                direction = move.y > 0.0f ? MoveDirection::Up : MoveDirection::Down;
            }
        }
        // Returning to the centre is stored as None without a move, so pushing the same way again
        // counts as new and moves at once.
        if (direction != heldDirection) {
            heldDirection = direction;
            if (direction != MoveDirection::None) {
                es.Navigate(direction);
                nextRepeat = now + moveRepeatDelay;
            }
        } else if (direction != MoveDirection::None && now >= nextRepeat) {
            es.Navigate(direction);
            // The next repeat is counted from now, so a long frame yields one move rather than a
            // burst. By default a direction held from 0 s moves at about 0, 0.5, 0.6 and 0.7 s.
            nextRepeat = now + moveRepeatRate;
        }
    }
    if (submit && submit->WasPerformedThisFrame()) {
        es.Submit();
    }
    if (cancel && cancel->WasPerformedThisFrame()) {
        es.Cancel();
    }
}

// Removes the pointers this module fed, since no later Update would do so while it is disabled.
// The remembered state is cleared even when there is no event system, so enabling starts afresh.
void UIInputModule::OnDisable()
{
    EventSystem* es = Target();
    if (es) {
        if (mouseSeen) {
            es->RemovePointer(EventSystem::MOUSE_POINTER_ID);
        }
        for (int id : activeTouches) {
            es->RemovePointer(id);
        }
    }
    mouseSeen = false;
    activeTouches.clear();
    heldDirection = MoveDirection::None;
}

} // namespace Engine::UI
