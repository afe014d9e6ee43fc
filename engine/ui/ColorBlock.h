#pragma once

#include "engine/core/Color.h"

namespace Engine::UI {

// Tints of a colour-tint transition, one per selectable state.
struct ColorBlock {
    Core::Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Core::Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Core::Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Core::Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Core::Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
    // Seconds a change of state cross-fades over (real time).
    float fadeDuration = 0.1f;

    constexpr bool operator==(const ColorBlock&) const = default;
};

} // namespace Engine::UI
