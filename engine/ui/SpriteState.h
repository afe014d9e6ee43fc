#pragma once

namespace Engine::Render {
struct Sprite;
}

namespace Engine::UI {

// Sprites of a sprite-swap transition; null keeps the image's own sprite.
struct SpriteState {
    const Render::Sprite* highlightedSprite = nullptr;
    const Render::Sprite* pressedSprite = nullptr;
    const Render::Sprite* selectedSprite = nullptr;
    const Render::Sprite* disabledSprite = nullptr;
};

} // namespace Engine::UI
