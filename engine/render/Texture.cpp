/*
 * Copies an Image into an SDL texture and ties the handle to the life of its device through a weak
 * token. The destructor, updates and the ownership test all consult that token first.
 */
#include "engine/render/Texture.h"

#include "engine/render/RenderDevice.h"
#include "engine/render/RenderError.h"

#include <SDL.h>

namespace Engine::Render {

Texture::Texture(RenderDevice& device, const Image& image)
    : owner(&device), deviceAlive(device.AliveToken()), width(image.Width()), height(image.Height())
{
    // An empty image still gets a 1x1 texture, while width and height keep the image's real size
    // for later checks.
    texture = SDL_CreateTexture(device.Renderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                std::max(1, width), std::max(1, height));
    if (texture == nullptr) {
        throw RenderError("cannot create a " + std::to_string(width) + "x" + std::to_string(height) +
                          " texture: " + SDL_GetError());
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    if (!image.Empty()) {
        Update(image);
    }
}

Texture::~Texture()
{
    // SDL frees a renderer's textures along with it, so destroying the handle afterwards would
    // free it twice.
    if (texture != nullptr && !deviceAlive.expired()) {
        SDL_DestroyTexture(texture);
    }
}

void Texture::Update(const Image& image)
{
    if (image.Width() != width || image.Height() != height) {
        throw RenderError("texture update with a " + std::to_string(image.Width()) + "x" +
                          std::to_string(image.Height()) + " image into a " + std::to_string(width) + "x" +
                          std::to_string(height) + " texture");
    }
    if (!deviceAlive.expired()) {
        // The pitch is bytes per row at four per pixel: 256 wide gives 1024.
        SDL_UpdateTexture(texture, nullptr, image.Data(), width * 4);
    }
}

bool Texture::BelongsTo(const RenderDevice& device) const { return owner == &device && !deviceAlive.expired(); }

} // namespace Engine::Render
