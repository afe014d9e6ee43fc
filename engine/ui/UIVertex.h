#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace Engine::UI {

// A vertex of UI geometry: position in the graphic's local space (origin at
// its pivot, y up), colour, texture coordinate (0..1 of the texture, v down).
struct UIVertex {
    Core::Vector2 position{};
    Core::Color color = Core::Color::White();
    Core::Vector2 uv{};
};

} // namespace Engine::UI
