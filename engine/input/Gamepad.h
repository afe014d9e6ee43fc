#pragma once

#include "engine/core/Vector2.h"
#include "engine/input/InputDevice.h"

#include <cstdint>
#include <functional>

namespace Engine::Input {

// A game controller with two sticks (y up), two analog triggers and the usual
// buttons. Sticks and triggers read through their dead zones; the state keeps
// the raw values. A DualSense also exposes its system, touchpad and mic buttons.
class Gamepad : public InputDevice {
public:
    enum class Kind { Generic, DualSense };
    enum class Stick { Left, Right };
    enum class Trigger { Left, Right };
    enum class Button {
        South,
        East,
        West,
        North,
        LeftShoulder,
        RightShoulder,
        LeftStickPress,
        RightStickPress,
        Start,
        Select,
        DpadUp,
        DpadDown,
        DpadLeft,
        DpadRight,
        System,
        Touchpad,
        Mic,
        Count,
    };

    static constexpr int LEFT_STICK = 0;
    static constexpr int RIGHT_STICK = 2;
    static constexpr int LEFT_TRIGGER = 4;
    static constexpr int RIGHT_TRIGGER = 5;
    static constexpr int BUTTONS = 6;
    static constexpr int STATE_SIZE = BUTTONS + static_cast<int>(Button::Count);

    // Low and high frequency motor strength in [0, 1], duration in ms; true if the
    // device accepted it.
    using RumbleHandler = std::function<bool(float low, float high, std::uint32_t durationMs)>;

    Gamepad(InputSystem& system, Kind kind = Kind::Generic, std::string name = "Gamepad");

    Kind GetKind() const { return kind; }
    Core::Vector2 LeftStick() const;
    Core::Vector2 RightStick() const;
    float LeftTrigger() const;
    float RightTrigger() const;
    bool IsButtonPressed(Button button) const;
    bool WasButtonPressedThisFrame(Button button) const;
    bool WasButtonReleasedThisFrame(Button button) const;

    // Rumble: both motors for a duration, or until changed. False when the
    // device has no rumble.
    bool Rumble(float low, float high, std::uint32_t durationMs);
    bool SetMotorSpeeds(float low, float high);
    bool ResetHaptics();
    float LowFrequencyMotor() const { return lowMotor; }
    float HighFrequencyMotor() const { return highMotor; }

    // Backend feed.
    void SetStick(Stick stick, Core::Vector2 value);
    void SetTrigger(Trigger trigger, float value);
    void SetButton(Button button, bool down);
    void SetRumbleHandler(RumbleHandler handler) { rumbleHandler = std::move(handler); }

    static std::string_view ButtonName(Button button);

private:
    int ButtonControl(Button button) const;

    Kind kind;
    RumbleHandler rumbleHandler;
    float lowMotor = 0.0f;
    float highMotor = 0.0f;
    int buttonControls[static_cast<int>(Button::Count)];
    int leftStickControl;
    int rightStickControl;
    int leftTriggerControl;
    int rightTriggerControl;
};

} // namespace Engine::Input
