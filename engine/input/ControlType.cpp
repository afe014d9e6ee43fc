/*
 * Maps control types to and from their names and answers two questions about them: whether a
 * binding's output suits an action, and how many floats a value holds. Parsing runs through the
 * same names that printing uses, so the two can't drift apart.
 */
#include "engine/input/ControlType.h"

#include "engine/input/ControlPath.h"

namespace Engine::Input {

std::string_view ControlTypeName(ControlType type)
{
    switch (type) {
    case ControlType::Any:
        return "Any";
    case ControlType::Button:
        return "Button";
    case ControlType::Axis:
        return "Axis";
    case ControlType::Integer:
        return "Integer";
    case ControlType::Vector2:
        return "Vector2";
    case ControlType::Vector3:
        return "Vector3";
    case ControlType::Quaternion:
        return "Quaternion";
    }
    // Reached for a value outside the enum, such as one cast from an integer.
    return "Any";
}

std::optional<ControlType> ParseControlType(std::string_view name)
{
    for (ControlType t : {ControlType::Any, ControlType::Button, ControlType::Axis, ControlType::Integer,
                          ControlType::Vector2, ControlType::Vector3, ControlType::Quaternion}) {
        if (ControlPath::EqualsIgnoreCase(name, ControlTypeName(t))) {
            return t;
        }
    }
    // No type has an empty name, so the loop can't match one; a blank type means no restriction.
    if (name.empty()) {
        return ControlType::Any;
    }
    return std::nullopt;
}

bool ControlTypeFits(ControlType expected, ControlType produced)
{
    switch (expected) {
    case ControlType::Any:
        return true;
    case ControlType::Button:
    case ControlType::Axis:
        // Analog triggers drive buttons and digital keys drive axes.
        return produced == ControlType::Button || produced == ControlType::Axis;
    // Everything else needs an exact match: a Vector3 doesn't fit an action that expects Vector2.
    default:
        return produced == expected;
    }
}

int ControlTypeComponents(ControlType type)
{
    switch (type) {
    case ControlType::Vector2:
        return 2;
    case ControlType::Vector3:
        return 3;
    case ControlType::Quaternion:
        return 4;
    default:
        return 1;
    }
}

} // namespace Engine::Input
