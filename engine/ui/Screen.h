#pragma once

#include "engine/core/Vector2.h"

namespace Engine::UI {

// The size of the screen the UI lays out on, in pixels: the render target's,
// or a fixed size a test sets.
class Screen {
public:
    static int Width();
    static int Height();
    static Core::Vector2 Size();
    // Width and height above 0 replace the render target's size.
    static void SetSizeOverride(int width, int height);
    static void ClearSizeOverride();
};

} // namespace Engine::UI
