#pragma once

#include "engine/render/CameraView.h"

#include <cstdint>

namespace Engine::Render {

class DrawList;
class RenderDevice;
class SpritePainter;

// What a renderer gets when a camera draws it.
struct RenderContext {
    RenderDevice& device;
    SpritePainter& painter;
    const CameraView& view;
    DrawList& list;
    // False on the visibility-only backend: cull, but submit nothing.
    bool draws;
};

} // namespace Engine::Render
