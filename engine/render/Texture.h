#pragma once

#include "engine/render/Image.h"

#include <memory>

struct SDL_Texture;

namespace Engine::Render {

class RenderDevice;

// A GPU (or software-renderer) copy of an Image, owned; safe to outlive the
// device that made it (it then just forgets the handle).
class Texture {
public:
    Texture(RenderDevice& device, const Image& image);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Replaces the pixels; the image must have the texture's size.
    void Update(const Image& image);
    // True while the device that made it is alive and is `device`.
    bool BelongsTo(const RenderDevice& device) const;

    SDL_Texture* Handle() const { return texture; }
    int Width() const { return width; }
    int Height() const { return height; }

private:
    SDL_Texture* texture = nullptr;
    const RenderDevice* owner = nullptr;
    std::weak_ptr<void> deviceAlive;
    int width = 0;
    int height = 0;
};

} // namespace Engine::Render
