#pragma once

#include "engine/render/CameraView.h"
#include "engine/render/DissolveCache.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteInstance.h"

namespace Engine::Render {

class RenderDevice;

// Turns sprite instances into draw-list quads for one camera: culls, applies
// the material (tint, overlay pass, dissolve variant) and clips to masks.
class SpritePainter {
public:
    explicit SpritePainter(RenderDevice& device);

    // Returns whether the sprite is inside the camera's view (drawn or not:
    // a fully dissolved sprite is still "seen"). A null list only culls.
    bool Paint(const SpriteInstance& sprite, const CameraView& camera, DrawList* list);

    // Draws a sprite into a screen rectangle (pixels, y down), for the UI.
    // Sprites with borders are nine-sliced: corners keep their pixel size
    // times `borderScale`. The material's tint, overlay and dissolve apply.
    struct ScreenSprite {
        const Sprite* sprite = nullptr;
        Core::Rect rect{};
        Core::Color color = Core::Color::White();
        const Material* material = nullptr;
        bool sliced = true;
        float borderScale = 1.0f;
        bool flipX = false;
        bool flipY = false;
        int layer = 0;
        int order = 0;
        bool clipped = false;
        Core::Rect clip{};
    };
    void PaintScreen(const ScreenSprite& sprite, DrawList& list);

    // World rectangle covered by a sprite instance (for culling and masks).
    static Core::Rect WorldBounds(const SpriteInstance& sprite);

    DissolveCache& Dissolves() { return dissolves; }
    RenderDevice& Device() { return device; }

private:
    struct Source {
        SDL_Texture* texture = nullptr;
        SDL_Texture* silhouette = nullptr;
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0; // v0 is the image's top row
        float su0 = 0, sv0 = 0, su1 = 0, sv1 = 0;
    };
    // The textures and uv of a sprite at a dissolve step (0 = whole).
    Source SourceOf(const Sprite& sprite, int step, bool wantSilhouette);

    RenderDevice& device;
    DissolveCache dissolves;
};

} // namespace Engine::Render
