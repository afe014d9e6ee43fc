#pragma once

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/render/DrawList.h"
#include "engine/ui/UIVertex.h"

#include <optional>
#include <span>
#include <vector>

struct SDL_Texture;

namespace Engine::Render {
class RenderDevice;
struct Sprite;
} // namespace Engine::Render

namespace Engine::UI {

class Canvas;
class RectTransform;

// Where graphics put their geometry. Graphics work in their rectangle's local
// space; the context maps it to render pixels, applies the canvas-group
// alpha and cuts it to the active mask.
class DrawContext {
public:
    DrawContext(Render::RenderDevice& device, Render::DrawList& list, int screenHeight);

    // Set up for the next graphic. `clip` is in screen pixels (origin bottom-left).
    void Begin(const RectTransform& rect, const Canvas& canvas, float alpha, const std::optional<Core::Rect>& clip);

    Render::RenderDevice& Device() const { return device; }
    float Alpha() const { return alpha; }
    // Render pixels per local unit (text rasterises at this size to stay sharp).
    float PixelScale() const { return pixelScale; }
    Core::Vector2 ToRender(Core::Vector2 local) const;
    // Bounding box of a local rectangle in render pixels (y down).
    Core::Rect ToRenderRect(const Core::Rect& local) const;
    // The active mask in render pixels, if any.
    const std::optional<Core::Rect>& RenderClip() const { return clip; }
    // For graphics that submit themselves (text): the list being filled.
    Render::DrawList& List() const { return list; }

    // Triangles of vertices; a null texture draws flat colour.
    void AddMesh(std::span<const UIVertex> vertices, std::span<const int> indices, SDL_Texture* texture);
    // An axis-aligned quad of the local rectangle; uv.x/y is the texture
    // coordinate of the top-left corner, uv.width/height its extent.
    void AddQuad(const Core::Rect& local, const Core::Rect& uv, Core::Color color, SDL_Texture* texture);
    void AddRect(const Core::Rect& local, Core::Color color);

    // The atlas page of a sprite as a texture of this device, and the uv
    // rectangle (top-left origin) of the sprite on it.
    SDL_Texture* SpriteTexture(const Render::Sprite& sprite) const;
    static Core::Rect SpriteUV(const Render::Sprite& sprite);

private:
    void Push(const Render::Vertex* tri);

    Render::RenderDevice& device;
    Render::DrawList& list;
    float screenHeight;
    float alpha = 1.0f;
    std::optional<Core::Rect> clip; // render pixels
    // local -> render: (a*x + c*y + tx, b*x + d*y + ty)
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    float pixelScale = 1.0f;
    std::vector<Render::Vertex> scratchConverted;
    std::vector<Render::Vertex> scratchVertices;
    std::vector<int> scratchIndices;
};

} // namespace Engine::UI
