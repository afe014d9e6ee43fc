#pragma once

#include "engine/render/AtlasRegion.h"
#include "engine/render/Image.h"
#include "engine/render/ShelfPacker.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace Engine::Render {

class RenderDevice;

// A few big pages that many images share, so a crowd of sprites draws from one
// texture. Pages keep their CPU pixels (effects read them) and are uploaded
// lazily for whichever device draws them. Each page also has a "silhouette"
// twin (white, same alpha) that the overlay effect adds on top. A region added
// with AddLater takes its place at once but gets its pixels only when its page
// is first read or drawn: a page that is never drawn is never filled.
class TextureAtlas {
public:
    explicit TextureAtlas(int pageSize = 2048, int padding = 1);
    ~TextureAtlas();
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    // Images larger than a page get a page of their own.
    AtlasRegion Add(const Image& image);
    // The same from packed pixels (see Image::Blit).
    AtlasRegion Add(const std::uint8_t* argb, int width, int height);
    // Fills width x height packed pixels; false leaves the region transparent.
    using PixelSource = std::function<bool(std::span<std::uint8_t> argb)>;
    AtlasRegion AddLater(int width, int height, PixelSource fill);
    // Pages whose pixels exist (the others wait for their first use).
    int FilledPageCount() const;

    int PageCount() const { return static_cast<int>(pages.size()); }
    int PageSize() const { return pageSize; }
    const Image& PageImage(int page) const { return Filled(*pages[static_cast<std::size_t>(page)]); }
    int PageWidth(int page) const { return pages[static_cast<std::size_t>(page)]->width; }
    int PageHeight(int page) const { return pages[static_cast<std::size_t>(page)]->height; }

    // The page as a texture of `device`, uploaded on first use or after Add.
    Texture& PageTexture(RenderDevice& device, int page);
    Texture& SilhouetteTexture(RenderDevice& device, int page);

private:
    struct Later {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        PixelSource fill;
    };
    struct Page {
        int width;
        int height;
        Image pixels; // empty until filled
        ShelfPacker packer;
        std::vector<Later> later;
        std::unique_ptr<Texture> texture;
        std::unique_ptr<Texture> silhouette;
        bool dirty = true;
        bool silhouetteDirty = true;
        Page(int w, int h, int padding) : width(w), height(h), packer(w, h, padding) {}
    };

    AtlasRegion Place(int width, int height);
    static Image& Filled(Page& page);

    int pageSize;
    int padding;
    std::vector<std::unique_ptr<Page>> pages;
};

} // namespace Engine::Render
