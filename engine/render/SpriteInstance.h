#pragma once

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

namespace Engine::Render {

struct Sprite;
class Material;
class MaterialProperties;

// One sprite to draw this frame, as the painter needs it.
struct SpriteInstance {
    const Sprite* sprite = nullptr;
    // World placement: world = [a c; b d] * local + (tx, ty). Negative scale
    // (a mirrored matrix) flips the sprite.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    // Drawn size in local units; zero means the sprite's own size.
    Core::Vector2 size{};
    Core::Color color = Core::Color::White();
    const Material* material = nullptr; // may be null: plain sprite
    const MaterialProperties* overrides = nullptr; // property block, may be null
    int layerValue = 0;
    int order = 0;
    // Drawn only inside this world rectangle (sprite masks), when set.
    bool clipped = false;
    Core::Rect clipWorld{};
};

} // namespace Engine::Render
