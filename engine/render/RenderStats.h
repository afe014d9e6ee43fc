#pragma once

#include <cstdint>

namespace Engine::Render {

// Counters of one frame, reset by RenderDevice::BeginFrame.
struct RenderStats {
    std::uint32_t geometryCalls = 0; // SDL_RenderGeometry calls
    std::uint32_t vertices = 0;
    std::uint32_t commands = 0; // draw commands submitted to draw lists
    std::uint32_t spritesDrawn = 0;
    std::uint32_t spritesCulled = 0;
    std::uint32_t variantsBuilt = 0; // dissolve variants rasterised this frame
    std::uint32_t splitCalls = 0; // geometry calls whose large triangles were cut for the software rasteriser
};

} // namespace Engine::Render
