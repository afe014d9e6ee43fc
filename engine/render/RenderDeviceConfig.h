#pragma once

#include "engine/render/RenderBackend.h"

#include <string>

namespace Engine::Render {

struct RenderDeviceConfig {
    RenderBackend backend = RenderBackend::Offscreen;
    int width = 960;
    int height = 540;
    std::string title = "Fernhollow";
    bool vsync = true;
    // Window backend only: skip the GPU renderer (for machines without one).
    bool softwareWindow = false;
    bool resizable = true;
};

} // namespace Engine::Render
