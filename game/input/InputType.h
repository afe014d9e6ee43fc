#pragma once

#include <cstdint>

namespace Fernhollow::Input {

// The input mode; stored in the save as its integer value, where 0 means none chosen yet.
enum class InputType : std::int32_t {
    UIJoystick = 1,
    Keyboard = 2,
    Gamepad = 4,
};

} // namespace Fernhollow::Input
