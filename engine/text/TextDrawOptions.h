#pragma once

#include "engine/core/Rect.h"

namespace Engine::Text {

// Where drawn text goes in the draw list, and how big.
struct TextDrawOptions {
    int layer = 0;
    int order = 0;
    // Multiplies the laid-out size (a label popping up, a zoomed camera).
    float scale = 1.0f;
    // Cut to this screen rectangle when set (scroll views, masks).
    bool clipped = false;
    Core::Rect clip{};
};

} // namespace Engine::Text
