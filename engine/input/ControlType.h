#pragma once

#include <optional>
#include <string_view>

namespace Engine::Input {

// What a control produces. Actions may name one to check their bindings at load.
enum class ControlType { Any, Button, Axis, Integer, Vector2, Vector3, Quaternion };

std::string_view ControlTypeName(ControlType type);
std::optional<ControlType> ParseControlType(std::string_view name);
// Whether a binding producing `produced` can drive an action that expects `expected`.
bool ControlTypeFits(ControlType expected, ControlType produced);
int ControlTypeComponents(ControlType type);

} // namespace Engine::Input
