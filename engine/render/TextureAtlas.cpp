/*
 * Packs images into shared CPU pages and uploads a page only when its texture is asked for. Add
 * writes pixels and marks the page dirty; PageTexture and SilhouetteTexture then create or refresh
 * their own GPU copy. A region's page index stays valid because pages are only ever appended.
 */
#include "engine/render/TextureAtlas.h"

#include "engine/render/RenderDevice.h"

namespace Engine::Render {

TextureAtlas::TextureAtlas(int size, int pad) : pageSize(size), padding(pad) {}

TextureAtlas::~TextureAtlas() = default;

AtlasRegion TextureAtlas::Add(const Image& image)
{
    AtlasRegion r;
    r.width = image.Width();
    r.height = image.Height();
    int x = 0;
    int y = 0;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (pages[i]->packer.Insert(r.width, r.height, x, y)) {
            r.page = static_cast<int>(i);
            break;
        }
    }
    // No existing page had room. With 2048 pages and padding 1, a 2047x10 image needs 2049, so it
    // gets a 2049x12 page of its own.
    if (r.page < 0) {
        const int need = std::max(r.width, r.height) + padding * 2;
        const int w = need > pageSize ? r.width + padding * 2 : pageSize;
        const int h = need > pageSize ? r.height + padding * 2 : pageSize;
        pages.push_back(std::make_unique<Page>(w, h, padding));
        pages.back()->packer.Insert(r.width, r.height, x, y);
        r.page = static_cast<int>(pages.size() - 1);
    }
    Page& p = *pages[static_cast<std::size_t>(r.page)];
    p.pixels.Blit(image, x, y);
    // Two flags, because the page and its silhouette are uploaded separately and one may be
    // requested without the other.
    p.dirty = true;
    p.silhouetteDirty = true;
    r.x = x;
    r.y = y;
    return r;
}

Texture& TextureAtlas::PageTexture(RenderDevice& device, int page)
{
    Page& p = *pages[static_cast<std::size_t>(page)];
    // A texture from another or a dead device can't be updated for this one, so it is rebuilt from
    // the CPU pixels.
    if (!p.texture || !p.texture->BelongsTo(device)) {
        p.texture = std::make_unique<Texture>(device, p.pixels);
        p.dirty = false;
    } else if (p.dirty) {
        p.texture->Update(p.pixels);
        p.dirty = false;
    }
    return *p.texture;
}

Texture& TextureAtlas::SilhouetteTexture(RenderDevice& device, int page)
{
    Page& p = *pages[static_cast<std::size_t>(page)];
    const bool fresh = !p.silhouette || !p.silhouette->BelongsTo(device);
    if (fresh || p.silhouetteDirty) {
        Image white(p.pixels.Width(), p.pixels.Height());
        const std::size_t n = static_cast<std::size_t>(white.Width()) * white.Height();
        const std::uint32_t* src = p.pixels.Data();
        std::uint32_t* dst = white.Data();
        for (std::size_t i = 0; i < n; ++i) {
            // Keeps the alpha byte and sets the colour to white: 0x80FF0000 becomes 0x80FFFFFF.
            dst[i] = (src[i] & 0xFF000000u) | 0x00FFFFFFu;
        }
        if (fresh) {
            p.silhouette = std::make_unique<Texture>(device, white);
        } else {
            p.silhouette->Update(white);
        }
        p.silhouetteDirty = false;
    }
    return *p.silhouette;
}

} // namespace Engine::Render
