/*
 * Holds a device's state as a flat array of floats and derives control values and press edges from
 * it. WriteState stores new floats, asks the layout which controls depend on them, updates their
 * pressed flags and frame stamps, and then tells the input system. Read turns floats into a
 * control's value, with or without dead zones, and serves both the public getters and the press
 * test. "This frame" queries compare a stored stamp with the system's frame count, so nothing has
 * to be cleared between frames.
 */
#include "engine/input/InputDevice.h"

#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine::Input {

namespace {

// Marks a stamp that was never set. Zero would not do, as it would match a frame count of 0.
constexpr std::uint64_t NEVER = std::numeric_limits<std::uint64_t>::max();

// Maps lo..hi onto 0..1 so that values rise smoothly from the dead zone's edge: with lo 0.2 and hi
// 0.9, 0.55 gives 0.5. The hi <= lo case keeps the division away from zero or a negative range.
float Rescale(float magnitude, float lo, float hi)
{
    if (magnitude < lo) {
        return 0.0f;
    }
    if (hi <= lo) {
        return 1.0f;
    }
    return std::min(1.0f, (magnitude - lo) / (hi - lo));
}

} // namespace

// `state` has one slot per float, the press arrays one per control. The layout is kept by
// reference and its size is read here, so it must be finished first and outlive the device.
InputDevice::InputDevice(InputSystem& system_, const InputLayout& layout_, std::string name_)
    : system(system_), layout(layout_), name(std::move(name_)), id(system_.NextDeviceId()),
      state(static_cast<std::size_t>(layout_.StateSize()), 0.0f), pressed(layout_.Controls().size(), 0),
      pressedFrame(layout_.Controls().size(), NEVER), releasedFrame(layout_.Controls().size(), NEVER),
      deliveredFrame(NEVER)
{}

InputDevice::~InputDevice() = default;

bool InputDevice::DeliveredInputThisFrame() const { return deliveredFrame == system.FrameCount(); }

bool InputDevice::IsAtDefaultState(bool ignoreNoise) const
{
    const auto& controls = layout.Controls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const InputControl& c = controls[i];
        if (c.HasFlag(InputControl::SYNTHETIC) || c.HasFlag(InputControl::NO_DEFAULT_CHECK)) {
            continue;
        }
        // ignoreNoise doubles as the dead zone switch: with a minimum of 0.2, a stick at 0.1 is at
        // rest when it is set and not at rest otherwise.
        if (!Read(static_cast<int>(i), ignoreNoise).IsZero()) {
            return false;
        }
    }
    return true;
}

InputValue InputDevice::ReadValue(int control) const { return Read(control, true); }

InputValue InputDevice::ReadRawValue(int control) const { return Read(control, false); }

bool InputDevice::IsControlPressed(int control) const
{
    // A negative index, as FindControl returns for an unknown path, counts as not pressed.
    return control >= 0 && pressed[static_cast<std::size_t>(control)] != 0;
}

bool InputDevice::WasControlPressedThisFrame(int control) const
{
    return control >= 0 && pressedFrame[static_cast<std::size_t>(control)] == system.FrameCount();
}

bool InputDevice::WasControlReleasedThisFrame(int control) const
{
    return control >= 0 && releasedFrame[static_cast<std::size_t>(control)] == system.FrameCount();
}

InputValue InputDevice::Read(int index, bool processed) const
{
    const InputControl& c = layout.Control(index);
    const InputSettings& s = system.Settings();
    switch (c.kind) {
    case InputControl::Kind::Stored: {
        InputValue v = InputValue::Zero(ControlTypeComponents(c.type));
        for (int i = 0; i < v.count; ++i) {
            v.v[static_cast<std::size_t>(i)] = state[static_cast<std::size_t>(c.offset + i)];
        }
        if (processed && c.deadZone == InputControl::DeadZone::Stick) {
            // The dead zone works on the stick's length, so its direction is kept. With limits 0.3
            // and 0.8, (0.3, 0.4) has length 0.5, scales to 0.4 and becomes (0.24, 0.32).
            const float m = v.Magnitude();
            const float scaled = Rescale(m, s.defaultDeadzoneMin, s.defaultDeadzoneMax);
            v.v[0] = scaled > 0.0f ? v.v[0] / m * scaled : 0.0f;
            v.v[1] = scaled > 0.0f ? v.v[1] / m * scaled : 0.0f;
        } else if (processed && c.deadZone == InputControl::DeadZone::Axis) {
            const float scaled = Rescale(std::fabs(v.v[0]), s.defaultDeadzoneMin, s.defaultDeadzoneMax);
            v.v[0] = std::copysign(scaled, v.v[0]);
            // copysign would turn a small negative input into -0.0; this makes it plain zero.
            if (scaled == 0.0f) {
                v.v[0] = 0.0f;
            }
        }
        return v;
    }
    case InputControl::Kind::Part: {
        // The parent is read first with the same setting, so a stick's dead zone is applied to the
        // whole vector before it is split. A y of -0.6 then gives down 0.6 and up 0.
        const InputValue p = Read(c.parent, processed);
        switch (c.part) {
        case InputControl::Part::X:
            return InputValue::Scalar(p.v[0]);
        case InputControl::Part::Y:
            return InputValue::Scalar(p.v[1]);
        case InputControl::Part::Z:
            return InputValue::Scalar(p.v[2]);
        case InputControl::Part::Up:
            return InputValue::Scalar(std::max(0.0f, p.v[1]));
        case InputControl::Part::Down:
            return InputValue::Scalar(std::max(0.0f, -p.v[1]));
        case InputControl::Part::Left:
            return InputValue::Scalar(std::max(0.0f, -p.v[0]));
        case InputControl::Part::Right:
            return InputValue::Scalar(std::max(0.0f, p.v[0]));
        }
        return InputValue::Scalar(0.0f);
    }
    case InputControl::Kind::Dpad: {
        auto at = [&](std::size_t i) { return state[static_cast<std::size_t>(c.sources[i])]; };
        // Opposite buttons cancel out: left and right together give x = 0.
        float x = at(3) - at(2);
        float y = at(0) - at(1);
        // A diagonal is as long as a straight press.
        const float m = std::sqrt(x * x + y * y);
        // Up and right give (1, 1), length 1.414, which becomes (0.707, 0.707). Shorter vectors
        // are left alone.
        if (m > 1.0f) {
            x /= m;
            y /= m;
        }
        return InputValue::Vector2(x, y);
    }
    case InputControl::Kind::AnyOf: {
        float best = 0.0f;
        for (int o : c.sources) {
            best = std::max(best, std::fabs(state[static_cast<std::size_t>(o)]));
        }
        return InputValue::Scalar(best);
    }
    }
    return InputValue::Scalar(0.0f);
}

float InputDevice::PressPointFor(const InputControl&) const { return system.Settings().defaultButtonPressPoint; }

void InputDevice::WriteState(int offset, std::initializer_list<float> values, bool userInput)
{
    changedControls.clear();
    bool changed = false;
    int o = offset;
    for (float v : values) {
        if (o < 0 || o >= static_cast<int>(state.size())) {
            // Values that would land outside the state are dropped; those already stored stay.
            break;
        }
        float& slot = state[static_cast<std::size_t>(o)];
        if (slot != v) {
            slot = v;
            changed = true;
            for (int c : layout.Dependents(o)) {
                // One write can reach a control through several floats, as a stick through x and
                // y. It is listed once so its press test runs once.
                if (std::find(changedControls.begin(), changedControls.end(), c) == changedControls.end()) {
                    changedControls.push_back(c);
                }
            }
        }
        ++o;
    }
    const std::uint64_t frame = system.FrameCount();
    // Set even if no float changed: repeating the same value still counts as delivered input.
    if (userInput) {
        deliveredFrame = frame;
    }
    // Runs after all floats are stored, so a stick is judged by its complete new position and not
    // by a half-written one.
    for (int ci : changedControls) {
        const InputControl& c = layout.Control(ci);
        // A coordinate such as 400 would pass the press point without anything being pressed.
        if (c.HasFlag(InputControl::NO_DEFAULT_CHECK)) {
            continue;
        }
        const float pressPoint = PressPointFor(c);
        const float m = Read(ci, true).Magnitude();
        auto& p = pressed[static_cast<std::size_t>(ci)];
        if (p == 0 && m >= pressPoint) {
            p = 1;
            pressedFrame[static_cast<std::size_t>(ci)] = frame;
        } else if (p != 0 && m < pressPoint * system.Settings().buttonReleaseThreshold) {
            p = 0;
            releasedFrame[static_cast<std::size_t>(ci)] = frame;
        }
    }
    // Comes last so that the system finds the flags and stamps up to date. It is told of unchanged
    // writes too, with `changed` false.
    system.OnDeviceWritten(*this, changed, userInput);
}

void InputDevice::BeginFrame()
{
    const auto& controls = layout.Controls();
    for (const InputControl& c : controls) {
        // Synthetic deltas are other names for floats that their own stored control resets.
        if (!c.HasFlag(InputControl::RESETS_EACH_FRAME) || c.HasFlag(InputControl::SYNTHETIC) ||
            c.kind != InputControl::Kind::Stored) {
            continue;
        }
        bool nonZero = false;
        for (int i = 0; i < ControlTypeComponents(c.type); ++i) {
            nonZero = nonZero || state[static_cast<std::size_t>(c.offset + i)] != 0.0f;
        }
        // A delta already at zero is not written again, which spares the system a notification.
        // userInput is false so that the reset does not count as delivered input.
        if (nonZero) {
            if (c.type == ControlType::Vector2) {
                WriteState(c.offset, {0.0f, 0.0f}, false);
            } else {
                WriteState(c.offset, {0.0f}, false);
            }
        }
    }
}

} // namespace Engine::Input
