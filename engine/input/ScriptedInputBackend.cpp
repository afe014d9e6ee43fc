/*
 * Plays back scripted input: device and input calls capture their arguments in a closure on the
 * pending queue, and Poll runs the closures in order against the InputSystem. Targets are looked
 * up when a closure runs, not when it is queued, so plugging a device and using it can be scripted
 * in the same frame, and events for an absent device are dropped. Gamepads are reached through
 * integer handles whose entries outlive the device, which keeps recorded rumbles readable after an
 * unplug.
 */
#include "engine/input/ScriptedInputBackend.h"

#include "engine/input/InputSystem.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Touchscreen.h"

namespace Engine::Input {

ScriptedInputBackend::ScriptedInputBackend(bool keyboardAndMouse) : startWithKeyboardAndMouse(keyboardAndMouse) {}

void ScriptedInputBackend::Attach(InputSystem& system)
{
    // Added directly instead of queued, so both devices exist before the first Poll.
    if (startWithKeyboardAndMouse) {
        keyboard = &system.AddDevice<Keyboard>("Scripted Keyboard");
        mouse = &system.AddDevice<Mouse>("Scripted Mouse");
    }
}

void ScriptedInputBackend::Detach(InputSystem&)
{
    // Steps not yet run are discarded; pad entries stay, so handles and recorded rumbles survive
    // while GamepadOf returns null.
    pending.clear();
    for (auto& [handle, pad] : pads) {
        pad.device = nullptr;
    }
    keyboard = mouse = touchscreen = nullptr;
}

void ScriptedInputBackend::Poll(InputSystem& system)
{
    // A step may queue more (it should not, but stay safe): run what is there now.
    auto steps = std::move(pending);
    // A moved-from vector has unspecified content, so it is emptied explicitly. Steps queued while
    // the loop runs land here and wait for the next Poll, and they cannot invalidate the loop's
    // iterators.
    pending.clear();
    for (auto& step : steps) {
        step(system);
    }
}

// The casts hold because each member is only ever set to null or to the result of AddDevice with
// the matching type.
Keyboard* ScriptedInputBackend::KeyboardOf(InputSystem&) const { return static_cast<Keyboard*>(keyboard); }
Mouse* ScriptedInputBackend::MouseOf(InputSystem&) const { return static_cast<Mouse*>(mouse); }
Touchscreen* ScriptedInputBackend::TouchscreenOf(InputSystem&) const { return static_cast<Touchscreen*>(touchscreen); }

void ScriptedInputBackend::AddKeyboard()
{
    Queue([this](InputSystem& s) {
        // A second add while a keyboard is present does nothing, so there is at most one scripted
        // keyboard.
        if (keyboard == nullptr) {
            keyboard = &s.AddDevice<Keyboard>("Scripted Keyboard");
        }
    });
}

void ScriptedInputBackend::RemoveKeyboard()
{
    Queue([this](InputSystem& s) {
        if (keyboard != nullptr) {
            InputDevice* d = keyboard;
            // Cleared before RemoveDevice, so a lookup made during the removal finds no keyboard.
            keyboard = nullptr;
            s.RemoveDevice(*d);
        }
    });
}

void ScriptedInputBackend::AddMouse()
{
    Queue([this](InputSystem& s) {
        if (mouse == nullptr) {
            mouse = &s.AddDevice<Mouse>("Scripted Mouse");
        }
    });
}

void ScriptedInputBackend::RemoveMouse()
{
    Queue([this](InputSystem& s) {
        if (mouse != nullptr) {
            InputDevice* d = mouse;
            mouse = nullptr;
            s.RemoveDevice(*d);
        }
    });
}

void ScriptedInputBackend::AddTouchscreen()
{
    Queue([this](InputSystem& s) {
        if (touchscreen == nullptr) {
            touchscreen = &s.AddDevice<Touchscreen>("Scripted Touchscreen");
        }
    });
}

void ScriptedInputBackend::RemoveTouchscreen()
{
    Queue([this](InputSystem& s) {
        if (touchscreen != nullptr) {
            InputDevice* d = touchscreen;
            touchscreen = nullptr;
            s.RemoveDevice(*d);
        }
    });
}

int ScriptedInputBackend::PlugGamepad(Gamepad::Kind kind, std::string name)
{
    // Handles start at 1 and are not reused. The entry is created right away, so
    // SetRumbleSupported works on it before the plug has been applied; the device stays null until
    // then.
    const int handle = ++lastHandle;
    pads[handle] = Pad{};
    Queue([this, handle, kind, name = std::move(name)](InputSystem& s) {
        Pad& pad = pads[handle];
        if (pad.device != nullptr) {
            return;
        }
        pad.device = &s.AddDevice<Gamepad>(kind, name);
        // Captures the handle and looks the pad up on each call. A refused request returns false
        // and is not recorded.
        pad.device->SetRumbleHandler([this, handle](float low, float high, std::uint32_t ms) {
            Pad& p = pads[handle];
            if (!p.rumbleSupported) {
                return false;
            }
            p.rumbles.push_back({low, high, ms});
            return true;
        });
    });
    return handle;
}

void ScriptedInputBackend::UnplugGamepad(int handle)
{
    Queue([this, handle](InputSystem& s) {
        const auto it = pads.find(handle);
        if (it != pads.end() && it->second.device != nullptr) {
            Gamepad* d = it->second.device;
            // Only the device pointer goes; the entry stays, so the handle keeps its rumble
            // history. A second unplug finds null and does nothing.
            it->second.device = nullptr;
            s.RemoveDevice(*d);
        }
    });
}

Gamepad* ScriptedInputBackend::GamepadOf(int handle) const
{
    const auto it = pads.find(handle);
    return it == pads.end() ? nullptr : it->second.device;
}

const std::vector<ScriptedInputBackend::RumbleRequest>& ScriptedInputBackend::Rumbles(int handle) const
{
    // Gives unknown handles an empty list to refer to, since the function returns by reference.
    static const std::vector<RumbleRequest> none;
    const auto it = pads.find(handle);
    return it == pads.end() ? none : it->second.rumbles;
}

void ScriptedInputBackend::SetRumbleSupported(int handle, bool supported)
{
    const auto it = pads.find(handle);
    if (it != pads.end()) {
        // Applies at once, not through the queue, so it also affects rumbles triggered by steps
        // still pending.
        it->second.rumbleSupported = supported;
    }
}

void ScriptedInputBackend::PressKey(Key key)
{
    Queue([this, key](InputSystem& s) {
        // Checked when the step runs: a key event queued after RemoveKeyboard is dropped.
        if (auto* k = KeyboardOf(s)) {
            k->SetKey(key, true);
        }
    });
}

void ScriptedInputBackend::ReleaseKey(Key key)
{
    Queue([this, key](InputSystem& s) {
        if (auto* k = KeyboardOf(s)) {
            k->SetKey(key, false);
        }
    });
}

void ScriptedInputBackend::MoveMouse(Core::Vector2 position)
{
    Queue([this, position](InputSystem& s) {
        if (auto* m = MouseOf(s)) {
            m->MoveTo(position);
        }
    });
}

void ScriptedInputBackend::PressMouseButton(Mouse::Button button)
{
    Queue([this, button](InputSystem& s) {
        if (auto* m = MouseOf(s)) {
            m->SetButton(button, true);
        }
    });
}

void ScriptedInputBackend::ReleaseMouseButton(Mouse::Button button)
{
    Queue([this, button](InputSystem& s) {
        if (auto* m = MouseOf(s)) {
            m->SetButton(button, false);
        }
    });
}

void ScriptedInputBackend::ScrollMouse(Core::Vector2 notches)
{
    Queue([this, notches](InputSystem& s) {
        if (auto* m = MouseOf(s)) {
            m->AddScroll(notches);
        }
    });
}

void ScriptedInputBackend::TouchDown(int finger, Core::Vector2 position)
{
    Queue([this, finger, position](InputSystem& s) {
        if (auto* t = TouchscreenOf(s)) {
            t->BeginTouch(finger, position);
        }
    });
}

void ScriptedInputBackend::TouchMove(int finger, Core::Vector2 position)
{
    Queue([this, finger, position](InputSystem& s) {
        if (auto* t = TouchscreenOf(s)) {
            t->MoveTouch(finger, position);
        }
    });
}

void ScriptedInputBackend::TouchUp(int finger, Core::Vector2 position)
{
    Queue([this, finger, position](InputSystem& s) {
        if (auto* t = TouchscreenOf(s)) {
            t->EndTouch(finger, position);
        }
    });
}

void ScriptedInputBackend::MoveStick(int handle, Gamepad::Stick stick, Core::Vector2 value)
{
    Queue([this, handle, stick, value](InputSystem&) {
        // The handle is resolved here, so a stick move queued right after PlugGamepad reaches the
        // new pad in the same Poll.
        if (Gamepad* g = GamepadOf(handle)) {
            g->SetStick(stick, value);
        }
    });
}

void ScriptedInputBackend::SetTrigger(int handle, Gamepad::Trigger trigger, float value)
{
    Queue([this, handle, trigger, value](InputSystem&) {
        if (Gamepad* g = GamepadOf(handle)) {
            g->SetTrigger(trigger, value);
        }
    });
}

void ScriptedInputBackend::PressButton(int handle, Gamepad::Button button)
{
    Queue([this, handle, button](InputSystem&) {
        if (Gamepad* g = GamepadOf(handle)) {
            g->SetButton(button, true);
        }
    });
}

void ScriptedInputBackend::ReleaseButton(int handle, Gamepad::Button button)
{
    Queue([this, handle, button](InputSystem&) {
        if (Gamepad* g = GamepadOf(handle)) {
            g->SetButton(button, false);
        }
    });
}

} // namespace Engine::Input
