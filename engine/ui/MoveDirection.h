#pragma once

namespace Engine::UI {

// A navigation step between selectables.
enum class MoveDirection { Left, Up, Right, Down, None };

} // namespace Engine::UI
