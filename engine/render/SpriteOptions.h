#pragma once

#include "engine/core/Vector2.h"
#include "engine/render/Sprite.h"

namespace Engine::Render {

// How a source file becomes a sprite. Width/height (pixels) override scale.
struct SpriteOptions {
    float pixelsPerUnit = Sprite::DEFAULT_PIXELS_PER_UNIT;
    Core::Vector2 pivot{0.5f, 0.5f};
    float scale = 1.0f;
    int width = 0;
    int height = 0;
    // Nine-slice borders in source pixels: left, bottom, right, top.
    float border[4] = {0, 0, 0, 0};
};

} // namespace Engine::Render
