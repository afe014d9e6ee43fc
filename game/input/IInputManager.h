#pragma once

#include "engine/core/Event.h"
#include "engine/core/Vector2.h"
#include "game/input/InputType.h"

#include <functional>

namespace Fernhollow::Input {

class InputAsset;
class JoystickBehavior;
class HighlightsParentBehavior;

// What the rest of the game sees of the input service.
class IInputManager {
public:
    using InputChangedHandler = std::function<void(InputType previous, InputType current)>;

    virtual ~IInputManager() = default;

    virtual InputType ActiveInput() const = 0;
    virtual Fernhollow::Input::InputAsset* InputAsset() const = 0;
    virtual Engine::Core::Vector2 MovementValue() const = 0;
    // The on-screen joystick of the loaded scene; none between games.
    virtual JoystickBehavior* Joystick() const = 0;
    virtual HighlightsParentBehavior* Highlights() const = 0;
    // Handlers receive (previous mode, new mode) after every switch.
    virtual Engine::Core::EventToken AddOnInputChanged(InputChangedHandler handler) = 0;
    virtual void RemoveOnInputChanged(Engine::Core::EventToken token) = 0;
    // Shows or hides the joystick at once to match the current mode.
    virtual void RegisterJoystick(JoystickBehavior* joystick) = 0;
    virtual void RemoveJoystick() = 0;
};

} // namespace Fernhollow::Input
