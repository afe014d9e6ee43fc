/*
 * Reads a sprite renderer's colour, swaps in the given alpha and writes it back, handing back the
 * renderer for chaining.
 */
#include "game/common/helpers/SpriteRendererExtensions.h"

#include "engine/render/SpriteRenderer.h"

namespace Fernhollow::Extensions {

Engine::Render::SpriteRenderer& SpriteRendererExtensions::SetAlpha(Engine::Render::SpriteRenderer& renderer,
                                                                   float alpha)
{
    renderer.SetColor(renderer.GetColor().WithAlpha(alpha));
    return renderer;
}

} // namespace Fernhollow::Extensions
