#pragma once

#include "engine/input/InputLayout.h"
#include "engine/input/InputValue.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Input {

class InputSystem;

// A device instance: its layout, its state this frame, and what happened to it
// this frame. Backends feed state through the typed setters of the subclasses;
// every change is handed to the input system at once, so actions see presses
// and releases in the order they happened even within one frame.
class InputDevice {
public:
    InputDevice(InputSystem& system, const InputLayout& layout, std::string name);
    virtual ~InputDevice();
    InputDevice(const InputDevice&) = delete;
    InputDevice& operator=(const InputDevice&) = delete;

    int Id() const { return id; }
    const std::string& Name() const { return name; }
    const InputLayout& Layout() const { return layout; }
    bool IsA(std::string_view layoutName) const { return layout.IsA(layoutName); }
    InputSystem& System() const { return system; }

    // Some control of this device received input during the current frame
    // (noise included: a stick trembling inside its dead zone counts).
    bool DeliveredInputThisFrame() const;
    // No button held, no delta, every analog control at rest. With ignoreNoise,
    // sticks and triggers inside their dead zone count as at rest.
    bool IsAtDefaultState(bool ignoreNoise = true) const;

    // -1 if the layout has no such control ("leftStick/up").
    int FindControl(std::string_view path) const { return layout.FindControl(path); }
    // The value as bindings see it (dead zones applied), or the raw state.
    InputValue ReadValue(int control) const;
    InputValue ReadRawValue(int control) const;
    bool IsControlPressed(int control) const;
    bool WasControlPressedThisFrame(int control) const;
    bool WasControlReleasedThisFrame(int control) const;

    // Writes state floats. `userInput` false is for the system's own resets
    // (deltas zeroed at frame start, state read when a device is opened).
    void WriteState(int offset, std::initializer_list<float> values, bool userInput = true);
    float StateAt(int offset) const { return state[static_cast<std::size_t>(offset)]; }

protected:
    InputValue Read(int control, bool processed) const;

private:
    friend class InputSystem;
    void BeginFrame();
    float PressPointFor(const InputControl& c) const;

    InputSystem& system;
    const InputLayout& layout;
    std::string name;
    int id;
    std::vector<float> state;
    std::vector<std::uint8_t> pressed;
    std::vector<std::uint64_t> pressedFrame;
    std::vector<std::uint64_t> releasedFrame;
    std::uint64_t deliveredFrame = 0;
    std::vector<int> changedControls;
};

} // namespace Engine::Input
