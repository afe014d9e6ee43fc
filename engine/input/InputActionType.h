#pragma once

#include <optional>
#include <string_view>

namespace Engine::Input {

// Button: started and performed on press, canceled on release.
// Value: started and performed when actuated, performed on every change while
//   actuated, canceled when back at rest; the most actuated binding drives it.
// PassThrough: performed on every change of any bound control, with that control's value.
enum class InputActionType { Button, Value, PassThrough };

std::optional<InputActionType> ParseInputActionType(std::string_view name);
std::string_view InputActionTypeName(InputActionType type);

} // namespace Engine::Input
