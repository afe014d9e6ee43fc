/*
 * Packs many images into shared pages and hands each page out as a texture or as a white
 * silhouette of it. Both ways of adding an image reserve a spot through Place; one copies the
 * pixels at once, the other queues a callback on the page. Filled runs that queue the first time
 * the page is read or drawn, and the texture getters call it before they upload. Each getter has
 * its own dirty flag, because the two textures are refreshed independently.
 */
#include "engine/render/TextureAtlas.h"

#include "engine/render/RenderDevice.h"

#include <algorithm>

namespace Engine::Render {

TextureAtlas::TextureAtlas(int size, int pad) : pageSize(size), padding(pad) {}

TextureAtlas::~TextureAtlas() = default;

AtlasRegion TextureAtlas::Add(const Image& image)
{
    return Add(reinterpret_cast<const std::uint8_t*>(image.Data()), image.Width(), image.Height());
}

AtlasRegion TextureAtlas::Add(const std::uint8_t* argb, int width, int height)
{
    const AtlasRegion r = Place(width, height);
    Page& p = *pages[static_cast<std::size_t>(r.page)];
    // The page's deferred regions stay deferred: they fill on its first use.
    if (p.pixels.Empty()) {
        p.pixels = Image(p.width, p.height, 0);
    }
    p.pixels.Blit(argb, width, height, r.x, r.y);
    p.dirty = true;
    p.silhouetteDirty = true;
    return r;
}

AtlasRegion TextureAtlas::AddLater(int width, int height, PixelSource fill)
{
    const AtlasRegion r = Place(width, height);
    Page& p = *pages[static_cast<std::size_t>(r.page)];
    p.later.push_back({r.x, r.y, width, height, std::move(fill)});
    p.dirty = true;
    p.silhouetteDirty = true;
    return r;
}

AtlasRegion TextureAtlas::Place(int width, int height)
{
    AtlasRegion r;
    r.width = width;
    r.height = height;
    int x = 0;
    int y = 0;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (pages[i]->packer.Insert(r.width, r.height, x, y)) {
            r.page = static_cast<int>(i);
            break;
        }
    }
    if (r.page < 0) {
        // Padding counts on both sides. With pages of 2048 and padding 1, a 2046 x 10 image needs
        // 2048 and gets a normal page, while 2047 x 10 needs 2049 and gets its own page of 2049 x
        // 12.
        const int need = std::max(r.width, r.height) + padding * 2;
        const int w = need > pageSize ? r.width + padding * 2 : pageSize;
        const int h = need > pageSize ? r.height + padding * 2 : pageSize;
        pages.push_back(std::make_unique<Page>(w, h, padding));
        pages.back()->packer.Insert(r.width, r.height, x, y);
        r.page = static_cast<int>(pages.size() - 1);
    }
    r.x = x;
    r.y = y;
    return r;
}

Image& TextureAtlas::Filled(Page& p)
{
    if (p.pixels.Empty()) {
        p.pixels = Image(p.width, p.height, 0);
    }
    if (!p.later.empty()) {
        // The queue is emptied before any callback runs, so a callback that reads this page again
        // does not start the same fills twice.
        std::vector<Later> due = std::move(p.later);
        p.later.clear();
        std::vector<std::uint8_t> block;
        for (Later& l : due) {
            // Zeroed for each region, so bytes from the previous one cannot show through.
            block.assign(static_cast<std::size_t>(l.width) * l.height * 4, 0);
            if (l.fill(block)) {
                p.pixels.Blit(block.data(), l.width, l.height, l.x, l.y);
            }
        }
    }
    return p.pixels;
}

int TextureAtlas::FilledPageCount() const
{
    // A page that has pixels from Add but still has queued regions is not counted.
    return static_cast<int>(std::count_if(pages.begin(), pages.end(),
                                          [](const auto& p) { return !p->pixels.Empty() && p->later.empty(); }));
}

Texture& TextureAtlas::PageTexture(RenderDevice& device, int page)
{
    Page& p = *pages[static_cast<std::size_t>(page)];
    Filled(p);
    // A texture made for another device cannot be reused, so the whole page is uploaded anew,
    // which also covers pending changes.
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
    Filled(p);
    const bool fresh = !p.silhouette || !p.silhouette->BelongsTo(device);
    if (fresh || p.silhouetteDirty) {
        Image white(p.pixels.Width(), p.pixels.Height());
        const std::size_t n = static_cast<std::size_t>(white.Width()) * white.Height();
        const std::uint32_t* src = p.pixels.Data();
        std::uint32_t* dst = white.Data();
        for (std::size_t i = 0; i < n; ++i) {
            // Keeps alpha and sets the colour to white: 0x80402010 becomes 0x80FFFFFF.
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
