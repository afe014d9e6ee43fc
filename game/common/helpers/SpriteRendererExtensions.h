#pragma once

namespace Engine::Render {
class SpriteRenderer;
}

namespace Fernhollow::Extensions {

class SpriteRendererExtensions {
public:
    // Replaces the alpha of the renderer's colour; returns the renderer.
    static Engine::Render::SpriteRenderer& SetAlpha(Engine::Render::SpriteRenderer& renderer, float alpha);
};

} // namespace Fernhollow::Extensions
