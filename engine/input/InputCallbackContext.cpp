/*
 * Interprets the value and control index a context carries, going through the device that caused
 * the callback to reach the settings and the layout.
 */
#include "engine/input/InputCallbackContext.h"

#include "engine/input/InputDevice.h"
#include "engine/input/InputSystem.h"

namespace Engine::Input {

InputCallbackContext::InputCallbackContext(InputAction& action_, InputActionPhase phase_, InputValue value_,
                                           InputDevice* device_, int control_, double time_)
    : action(&action_), phase(phase_), value(value_), device(device_), control(control_), time(time_)
{}

bool InputCallbackContext::ReadValueAsButton() const
{
    // Settings are reached through the device, so a context without one uses the fixed default.
    const float pressPoint =
        device != nullptr ? device->System().Settings().defaultButtonPressPoint : InputValue::DEFAULT_PRESS_POINT;
    return value.Magnitude() >= pressPoint;
}

const InputControl* InputCallbackContext::Control() const
{
    // Points into the device's layout; null without a device or for a negative index.
    return device != nullptr && control >= 0 ? &device->Layout().Control(control) : nullptr;
}

} // namespace Engine::Input
