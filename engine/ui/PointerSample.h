#pragma once

#include "engine/core/Vector2.h"

namespace Engine::UI {

// One frame of one pointer, as an input module hands it to the event system.
// Presses and releases that happened within the frame are flagged, so a tap
// shorter than a frame still clicks.
struct PointerSample {
    int pointerId = 0;
    Core::Vector2 position{};
    bool pressed = false;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
    Core::Vector2 scroll{};
    // A finger: it enters on press and leaves (and is forgotten) on release.
    bool touch = false;
};

} // namespace Engine::UI
