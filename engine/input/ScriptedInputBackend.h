#pragma once

#include "engine/core/Vector2.h"
#include "engine/input/Gamepad.h"
#include "engine/input/InputBackend.h"
#include "engine/input/Key.h"
#include "engine/input/Mouse.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Engine::Input {

class InputDevice;
class Keyboard;
class Touchscreen;

// Input a test writes frame by frame. Every call queues one event; the next
// InputSystem::Update applies the queue in order, so "press W, then D" within a
// frame reaches the actions as two events. A keyboard and a mouse are present
// from the start unless the constructor is told otherwise.
class ScriptedInputBackend : public InputBackend {
public:
    struct RumbleRequest {
        float low;
        float high;
        std::uint32_t durationMs;
    };

    explicit ScriptedInputBackend(bool keyboardAndMouse = true);

    // Devices. Handles name scripted gamepads before they exist in the system.
    void AddKeyboard();
    void RemoveKeyboard();
    void AddMouse();
    void RemoveMouse();
    void AddTouchscreen();
    void RemoveTouchscreen();
    int PlugGamepad(Gamepad::Kind kind = Gamepad::Kind::Generic, std::string name = "Scripted Gamepad");
    void UnplugGamepad(int handle);
    // The system's device for a handle once the plug has been applied; none before or after unplug.
    Gamepad* GamepadOf(int handle) const;

    void PressKey(Key key);
    void ReleaseKey(Key key);

    void MoveMouse(Core::Vector2 position);
    void PressMouseButton(Mouse::Button button = Mouse::Button::Left);
    void ReleaseMouseButton(Mouse::Button button = Mouse::Button::Left);
    void ScrollMouse(Core::Vector2 notches);

    void TouchDown(int finger, Core::Vector2 position);
    void TouchMove(int finger, Core::Vector2 position);
    void TouchUp(int finger, Core::Vector2 position);

    void MoveStick(int handle, Gamepad::Stick stick, Core::Vector2 value);
    void SetTrigger(int handle, Gamepad::Trigger trigger, float value);
    void PressButton(int handle, Gamepad::Button button);
    void ReleaseButton(int handle, Gamepad::Button button);
    // Rumble requests the gamepad received, oldest first.
    const std::vector<RumbleRequest>& Rumbles(int handle) const;
    // Makes the next rumble requests of this gamepad fail (a pad without motors).
    void SetRumbleSupported(int handle, bool supported);

    void Attach(InputSystem& system) override;
    void Poll(InputSystem& system) override;
    void Detach(InputSystem& system) override;

    std::size_t PendingEvents() const { return pending.size(); }

private:
    struct Pad {
        Gamepad* device = nullptr;
        std::vector<RumbleRequest> rumbles;
        bool rumbleSupported = true;
    };

    void Queue(std::function<void(InputSystem&)> step) { pending.push_back(std::move(step)); }
    Keyboard* KeyboardOf(InputSystem& system) const;
    Mouse* MouseOf(InputSystem& system) const;
    Touchscreen* TouchscreenOf(InputSystem& system) const;

    bool startWithKeyboardAndMouse;
    std::vector<std::function<void(InputSystem&)>> pending;
    std::map<int, Pad> pads;
    int lastHandle = 0;
    InputDevice* keyboard = nullptr;
    InputDevice* mouse = nullptr;
    InputDevice* touchscreen = nullptr;
};

} // namespace Engine::Input
