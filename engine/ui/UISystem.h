#pragma once

#include <cstdint>

namespace Engine::UI {

// The UI's two places in the frame:
//   Input, order UPDATE_ORDER   root canvases fit the screen (after the devices
//                               polled, before components' Update handles events)
//   Render, order RENDER_ORDER  every canvas draws, after the world and before
//                               the render system's screen list and present
// Installed by the first canvas that is enabled.
class UISystem {
public:
    static constexpr int UPDATE_ORDER = 1000;
    static constexpr int RENDER_ORDER = 100;

    static void EnsureHooks();
    static void RemoveHooks();

    static void UpdateCanvases();
    // Draws every canvas to the render device (nothing when rendering is off).
    static void Render();
    // Graphics drawn by the last Render.
    static std::uint32_t LastDrawnGraphics();
};

} // namespace Engine::UI
