#pragma once

#include "engine/input/InputAction.h"

namespace Fernhollow::Input {

// Receives every phase of the "GamepadDetection" map's actions.
class IGamepadDetectionActions {
public:
    using Context = Engine::Input::InputAction::CallbackContext;

    virtual void OnDetection(const Context& context) = 0;

protected:
    ~IGamepadDetectionActions() = default;
};

} // namespace Fernhollow::Input
