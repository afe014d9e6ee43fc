#pragma once

#include "engine/input/InputAction.h"

namespace Fernhollow::Input {

// Receives every phase of the "Gameplay" map's actions.
class IGameplayActions {
public:
    using Context = Engine::Input::InputAction::CallbackContext;

    virtual void OnMovement(const Context& context) = 0;

protected:
    ~IGameplayActions() = default;
};

} // namespace Fernhollow::Input
