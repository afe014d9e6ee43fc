#pragma once

#include "engine/render/AtlasRegion.h"
#include "engine/render/Image.h"
#include "engine/render/ShelfPacker.h"
#include "engine/render/Texture.h"

#include <memory>
#include <vector>

namespace Engine::Render {

class RenderDevice;

// A few big pages that many images share, so a crowd of sprites draws from one
// texture. Pages keep their CPU pixels (effects read them) and are uploaded
// lazily for whichever device draws them. Each page also has a "silhouette"
// twin (white, same alpha) that the overlay effect adds on top.
class TextureAtlas {
public:
    explicit TextureAtlas(int pageSize = 2048, int padding = 1);
    ~TextureAtlas();
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    // Images larger than a page get a page of their own.
    AtlasRegion Add(const Image& image);

    int PageCount() const { return static_cast<int>(pages.size()); }
    int PageSize() const { return pageSize; }
    const Image& PageImage(int page) const { return pages[static_cast<std::size_t>(page)]->pixels; }
    int PageWidth(int page) const { return pages[static_cast<std::size_t>(page)]->pixels.Width(); }
    int PageHeight(int page) const { return pages[static_cast<std::size_t>(page)]->pixels.Height(); }

    // The page as a texture of `device`, uploaded on first use or after Add.
    Texture& PageTexture(RenderDevice& device, int page);
    Texture& SilhouetteTexture(RenderDevice& device, int page);

private:
    struct Page {
        Image pixels;
        ShelfPacker packer;
        std::unique_ptr<Texture> texture;
        std::unique_ptr<Texture> silhouette;
        bool dirty = true;
        bool silhouetteDirty = true;
        Page(int w, int h, int padding) : pixels(w, h, 0), packer(w, h, padding) {}
    };

    int pageSize;
    int padding;
    std::vector<std::unique_ptr<Page>> pages;
};

} // namespace Engine::Render
