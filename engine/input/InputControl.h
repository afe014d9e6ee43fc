#pragma once

#include "engine/input/ControlType.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine::Input {

// One control of a device layout: a key, a button, a stick, a stick's direction,
// a pointer position... Values live in the device's state as floats; a control
// either reads its own floats (Stored) or derives its value from others.
struct InputControl {
    enum class Kind {
        Stored, // floats at `offset`, as many as the type has components
        Part, // a component or direction of the control `parent`
        Dpad, // a 2D vector from four buttons: `sources` = up, down, left, right
        AnyOf, // the largest of the floats at `sources` (any key, either shift)
    };
    enum class Part { X, Y, Z, Up, Down, Left, Right };
    enum class DeadZone { None, Stick, Axis };

    // Not state of its own: left out of "is the device at its default".
    static constexpr unsigned SYNTHETIC = 1u;
    // A position: where it rests is not input (a mouse sitting still is at its default).
    static constexpr unsigned NO_DEFAULT_CHECK = 2u;
    // A per-frame delta: zeroed when a frame begins.
    static constexpr unsigned RESETS_EACH_FRAME = 4u;

    std::string path; // within the device: "leftStick/up"
    std::string name; // last segment: "up"
    std::vector<std::string> segments; // the path split at '/', for matching
    ControlType type = ControlType::Button;
    Kind kind = Kind::Stored;
    int offset = 0;
    DeadZone deadZone = DeadZone::None;
    int parent = -1;
    Part part = Part::X;
    std::vector<int> sources;
    std::vector<std::string> usages;
    unsigned flags = 0;

    bool HasUsage(std::string_view usage) const;
    bool HasFlag(unsigned flag) const { return (flags & flag) != 0; }
};

} // namespace Engine::Input
