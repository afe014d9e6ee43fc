#pragma once

#include "engine/input/InputActionPhase.h"
#include "engine/input/InputValue.h"

namespace Engine::Input {

class InputAction;
class InputDevice;
struct InputControl;

// What a started, performed or canceled handler is told.
class InputCallbackContext {
public:
    InputCallbackContext(InputAction& action, InputActionPhase phase, InputValue value, InputDevice* device,
                         int control, double time);

    InputAction& Action() const { return *action; }
    InputActionPhase Phase() const { return phase; }
    bool Started() const { return phase == InputActionPhase::Started; }
    bool Performed() const { return phase == InputActionPhase::Performed; }
    bool Canceled() const { return phase == InputActionPhase::Canceled; }

    const InputValue& Value() const { return value; }
    template <class T>
    T ReadValue() const
    {
        return value.As<T>();
    }
    // Actuated at the input system's press point.
    bool ReadValueAsButton() const;

    // The control and device that caused it; none when the action was disabled.
    InputDevice* Device() const { return device; }
    const InputControl* Control() const;
    int ControlIndex() const { return control; }
    // Real time in seconds when the handler was raised.
    double Time() const { return time; }

private:
    InputAction* action;
    InputActionPhase phase;
    InputValue value;
    InputDevice* device;
    int control;
    double time;
};

} // namespace Engine::Input
