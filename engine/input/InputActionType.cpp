/*
 * Converts action types to and from their JSON names; parsing tries each type against
 * InputActionTypeName, so both directions share one set of spellings, case is ignored, and an
 * unknown name gives nullopt.
 */
#include "engine/input/InputActionType.h"

#include "engine/input/ControlPath.h"

namespace Engine::Input {

std::optional<InputActionType> ParseInputActionType(std::string_view name)
{
    for (InputActionType t : {InputActionType::Button, InputActionType::Value, InputActionType::PassThrough}) {
        if (ControlPath::EqualsIgnoreCase(name, InputActionTypeName(t))) {
            return t;
        }
    }
    return std::nullopt;
}

std::string_view InputActionTypeName(InputActionType type)
{
    switch (type) {
    case InputActionType::Button:
        return "button";
    case InputActionType::Value:
        return "value";
    case InputActionType::PassThrough:
        return "passThrough";
    }
    return "value";
}

} // namespace Engine::Input
