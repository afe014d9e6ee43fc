#pragma once

#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteOptions.h"
#include "engine/render/TextureAtlas.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine::Render {

// Every sprite of the game, rasterised once at load into a shared atlas. A folder whose files,
// manifest and raster scale are unchanged since the last run takes its pixels from the content
// cache instead.
//
// LoadFolder(dir) takes every .svg and .png below dir; a sprite's name is its
// path relative to dir without the extension ("enemies/slime"). An optional
// dir/sprites.json tunes them:
//   { "pixelsPerUnit": 64,
//     "sprites": { "enemies/slime": { "pixelsPerUnit": 64, "pivot": [0.5, 0.1],
//                                     "scale": 2, "width": 128, "height": 128,
//                                     "border": [8, 8, 8, 8] } } }
// (border: nine-slice insets in source pixels, left, bottom, right, top;
// they follow "scale" and the raster scale, not an explicit width/height.)
// An entry naming no file, or a field of the wrong type, is a load error
// naming the manifest and the entry.
class SpriteLibrary {
public:
    explicit SpriteLibrary(int pageSize = 2048);
    ~SpriteLibrary();
    SpriteLibrary(const SpriteLibrary&) = delete;
    SpriteLibrary& operator=(const SpriteLibrary&) = delete;

    const Sprite& Add(const std::string& name, const Image& image, const SpriteOptions& options = {});
    // The same from packed pixels (see Image::Blit).
    const Sprite& Add(const std::string& name, const std::uint8_t* argb, int width, int height,
                      const SpriteOptions& options = {});
    // A sprite whose pixels come when its atlas page is first used (see TextureAtlas::AddLater).
    const Sprite& AddLater(const std::string& name, int width, int height, TextureAtlas::PixelSource fill,
                           const SpriteOptions& options = {});
    const Sprite& LoadFile(const std::string& name, const std::string& path, const SpriteOptions& options = {});
    // Returns the number of sprites loaded. rasterScale rasterises every
    // sprite that much finer (pixels per unit grow with it, world sizes stay):
    // matching the screen's pixels per unit gives sharp sprites and lets the
    // software renderer copy them unscaled, its fastest path.
    int LoadFolder(const std::string& dir, float rasterScale = 1.0f);

    const Sprite* Find(std::string_view name) const;
    // Throws RenderError naming the sprite and `wantedBy` (file and entry of
    // the content that asked for it) when there is no such sprite.
    const Sprite& Get(std::string_view name, std::string_view wantedBy = {}) const;
    const Sprite& ById(int id) const { return *sprites[static_cast<std::size_t>(id)]; }

    int Count() const { return static_cast<int>(sprites.size()); }
    std::vector<std::string> Names() const;
    TextureAtlas& Atlas() { return atlas; }
    const TextureAtlas& Atlas() const { return atlas; }

private:
    struct Source;
    struct Pixels;
    void CheckNew(const std::string& name, int width, int height) const;
    const Sprite& Register(const std::string& name, const AtlasRegion& region, const SpriteOptions& options);
    static std::uint64_t CacheKey(const std::vector<Source>& sources);
    static Image Rasterise(const Source& source);
    static bool RasteriseAgain(const std::filesystem::path& file, const SpriteOptions& options,
                               std::span<std::uint8_t> out);
    // The cache entry of a folder: an index (name, size, place and checksum of each sprite's
    // pixels) and the pixels after it.
    static std::vector<std::uint8_t> CacheIndex(std::vector<Pixels>& pixels);
    static bool ReadCacheIndex(std::span<const std::uint8_t> index, std::uint64_t bodySize,
                               const std::vector<Source>& sources, std::vector<Pixels>& out);

    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    TextureAtlas atlas;
    std::vector<std::unique_ptr<Sprite>> sprites;
    std::unordered_map<std::string, Sprite*, NameHash, std::equal_to<>> byName;
    std::vector<std::string> folders;
};

} // namespace Engine::Render
