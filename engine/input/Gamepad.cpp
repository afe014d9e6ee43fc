/*
 * Feeds controller input into the device state and reads it back as sticks, triggers and buttons.
 * The constructor looks up control indices by name once, and the stick and trigger getters read
 * through them. The Set methods clamp what the backend reports and write it to fixed slots in the
 * state. Rumble runs the other way, out through a handler the backend installs.
 */
#include "engine/input/Gamepad.h"

#include "engine/core/Mathf.h"
#include "engine/input/InputSystem.h"

#include <array>
#include <limits>

namespace Engine::Input {

namespace {

// Entries follow the order of the Button enum, since the enum value is the index here, in
// buttonControls and in the state slots. A new button must take the same position in all of them.
constexpr std::array<std::string_view, static_cast<std::size_t>(Gamepad::Button::Count)> BUTTON_NAMES = {
    "buttonSouth",    "buttonEast",      "buttonWest",   "buttonNorth",    "leftShoulder", "rightShoulder",
    "leftStickPress", "rightStickPress", "start",        "select",         "dpad/up",      "dpad/down",
    "dpad/left",      "dpad/right",      "systemButton", "touchpadButton", "micButton"};

} // namespace

std::string_view Gamepad::ButtonName(Button button)
{
    // A negative value turns into a huge unsigned index, so this one comparison rejects both ends
    // and gives an empty name.
    const auto i = static_cast<std::size_t>(button);
    return i < BUTTON_NAMES.size() ? BUTTON_NAMES[i] : std::string_view{};
}

Gamepad::Gamepad(InputSystem& system, Kind kind_, std::string name)
    : InputDevice(system, *InputLayout::Find(kind_ == Kind::DualSense ? InputLayout::DUALSENSE : InputLayout::GAMEPAD),
                  std::move(name)),
      kind(kind_)
{
    for (int i = 0; i < static_cast<int>(Button::Count); ++i) {
        buttonControls[i] = FindControl(ButtonName(static_cast<Button>(i)));
    }
    leftStickControl = FindControl("leftStick");
    rightStickControl = FindControl("rightStick");
    leftTriggerControl = FindControl("leftTrigger");
    rightTriggerControl = FindControl("rightTrigger");
}

Core::Vector2 Gamepad::LeftStick() const { return ReadValue(leftStickControl).As<Core::Vector2>(); }

Core::Vector2 Gamepad::RightStick() const { return ReadValue(rightStickControl).As<Core::Vector2>(); }

float Gamepad::LeftTrigger() const { return ReadValue(leftTriggerControl).As<float>(); }

float Gamepad::RightTrigger() const { return ReadValue(rightTriggerControl).As<float>(); }

int Gamepad::ButtonControl(Button button) const
{
    const int i = static_cast<int>(button);
    // Count and values outside the enum give -1, the same "no control" index that callers test
    // for.
    return i >= 0 && i < static_cast<int>(Button::Count) ? buttonControls[i] : -1;
}

bool Gamepad::IsButtonPressed(Button button) const
{
    // A plain pad's layout has no touchpad or mic button, so its state ends before them.
    return ButtonControl(button) >= 0 &&
        StateAt(BUTTONS + static_cast<int>(button)) >= System().Settings().defaultButtonPressPoint;
}

bool Gamepad::WasButtonPressedThisFrame(Button button) const
{
    return WasControlPressedThisFrame(ButtonControl(button));
}

bool Gamepad::WasButtonReleasedThisFrame(Button button) const
{
    return WasControlReleasedThisFrame(ButtonControl(button));
}

bool Gamepad::Rumble(float low, float high, std::uint32_t durationMs)
{
    low = Core::Mathf::Clamp01(low);
    high = Core::Mathf::Clamp01(high);
    // The motor speeds are stored after the handler accepts them, so the getters keep the last
    // accepted strengths when a call fails.
    if (!rumbleHandler || !rumbleHandler(low, high, durationMs)) {
        return false;
    }
    lowMotor = low;
    highMotor = high;
    return true;
}

bool Gamepad::SetMotorSpeeds(float low, float high)
{
    // The longest duration the type holds, about 49 days in milliseconds, stands in for "until
    // changed".
    return Rumble(low, high, std::numeric_limits<std::uint32_t>::max());
}

bool Gamepad::ResetHaptics() { return Rumble(0.0f, 0.0f, 0); }

void Gamepad::SetStick(Stick stick, Core::Vector2 value)
{
    // Each axis is clamped on its own, so a corner such as (1, 1) is kept and not scaled back to
    // length 1.
    const float x = Core::Mathf::Clamp(value.x, -1.0f, 1.0f);
    const float y = Core::Mathf::Clamp(value.y, -1.0f, 1.0f);
    WriteState(stick == Stick::Left ? LEFT_STICK : RIGHT_STICK, {x, y});
}

void Gamepad::SetTrigger(Trigger trigger, float value)
{
    WriteState(trigger == Trigger::Left ? LEFT_TRIGGER : RIGHT_TRIGGER, {Core::Mathf::Clamp01(value)});
}

void Gamepad::SetButton(Button button, bool down)
{
    const int i = static_cast<int>(button);
    // Count is rejected too: its slot would be BUTTONS + Count, one past the end of the state.
    if (i >= 0 && i < static_cast<int>(Button::Count)) {
        WriteState(BUTTONS + i, {down ? 1.0f : 0.0f});
    }
}

} // namespace Engine::Input
