#pragma once

#include "engine/input/InputControl.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine::Input {

// The controls a kind of device has and where their values sit in its state.
// Layouts form a tree ("DualSenseGamepadHID" is a "Gamepad", "Mouse" a "Pointer"):
// a binding to `<Gamepad>/...` reaches every device whose layout derives from it.
class InputLayout {
public:
    static constexpr std::string_view KEYBOARD = "Keyboard";
    static constexpr std::string_view POINTER = "Pointer";
    static constexpr std::string_view MOUSE = "Mouse";
    static constexpr std::string_view PEN = "Pen";
    static constexpr std::string_view TOUCHSCREEN = "Touchscreen";
    static constexpr std::string_view GAMEPAD = "Gamepad";
    static constexpr std::string_view DUALSENSE = "DualSenseGamepadHID";
    static constexpr std::string_view TRACKED_DEVICE = "TrackedDevice";
    static constexpr std::string_view XR_CONTROLLER = "XRController";

    // The built-in layouts; names compare without regard to case.
    static const InputLayout* Find(std::string_view name);
    static const std::vector<const InputLayout*>& All();

    InputLayout(std::string name, const InputLayout* base);

    const std::string& Name() const { return name; }
    const InputLayout* Base() const { return base; }
    // This layout is `layoutName` or derives from it.
    bool IsA(std::string_view layoutName) const;

    const std::vector<InputControl>& Controls() const { return controls; }
    const InputControl& Control(int index) const { return controls[static_cast<std::size_t>(index)]; }
    // Exact path within the device ("dpad/up"), case ignored; -1 if absent.
    int FindControl(std::string_view path) const;
    int StateSize() const { return stateSize; }
    // Controls whose value reads the state float at `offset`.
    const std::vector<int>& Dependents(int offset) const { return dependents[static_cast<std::size_t>(offset)]; }
    // Every float a control reads, in no particular order.
    std::vector<int> OffsetsOf(int index) const;

    // Building (the built-in table uses these).
    int Add(InputControl control);
    // Adds "x", "y" (and for sticks "up", "down", "left", "right") under a 2D control.
    void AddParts(int parent, bool directions);
    void Finish();

private:
    std::string name;
    const InputLayout* base;
    std::vector<InputControl> controls;
    int stateSize = 0;
    std::vector<std::vector<int>> dependents;
};

} // namespace Engine::Input
