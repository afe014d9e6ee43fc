#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/render/TextureAtlas.h"

#include <cstdint>
#include <string>

namespace Engine::Render {

// A named region of an atlas with a pivot and a pixel density. World size is
// pixels / pixelsPerUnit; the pivot (0..1, from the bottom-left) is the point
// that sits on the renderer's position.
struct Sprite {
    static constexpr float DEFAULT_PIXELS_PER_UNIT = 100.0f;

    std::string name;
    int id = -1; // index in its library
    std::uint32_t uid = 0; // unique in the process; keys effect caches
    TextureAtlas* atlas = nullptr;
    AtlasRegion region;
    Core::Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = DEFAULT_PIXELS_PER_UNIT;
    // Nine-slice borders in sprite pixels (left, bottom, right, top): the
    // corners keep their size when the sprite is stretched (rounded panels).
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;

    bool HasBorder() const { return borderLeft > 0 || borderBottom > 0 || borderRight > 0 || borderTop > 0; }

    Core::Vector2 Size() const
    {
        return {static_cast<float>(region.width) / pixelsPerUnit, static_cast<float>(region.height) / pixelsPerUnit};
    }
    // Local bounds around the pivot, in world units.
    Core::Rect LocalBounds() const
    {
        const Core::Vector2 s = Size();
        return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
    }
};

} // namespace Engine::Render
