#pragma once

#include "engine/core/Color.h"

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Surface;

namespace Engine::Render {

// A CPU-side 32-bit image, pixels packed as 0xAARRGGBB (SDL ARGB8888), not
// premultiplied. Atlases, effect variants and frame read-backs all use it.
class Image {
public:
    Image() = default;
    Image(int width, int height, std::uint32_t fill = 0);

    // Loads an .svg (rasterised at its own size times `scale`, or at
    // width x height when both are given) or any format SDL_image reads.
    // Throws RenderError naming the file on failure.
    static Image Load(const std::string& path, float scale = 1.0f, int width = 0, int height = 0);
    // Rasterises SVG text held in memory; `origin` names it in errors.
    static Image FromSvg(const std::string& svgText, const std::string& origin, float scale = 1.0f, int width = 0,
                         int height = 0);
    // Names the rasteriser library in use: its pixels may change with it.
    static std::string RasteriserVersion();
    // Copies any surface (converted to ARGB8888).
    static Image FromSurface(SDL_Surface* surface);

    int Width() const { return width; }
    int Height() const { return height; }
    bool Empty() const { return width == 0 || height == 0; }

    std::uint32_t* Data() { return pixels.data(); }
    const std::uint32_t* Data() const { return pixels.data(); }
    std::uint32_t* Row(int y) { return pixels.data() + static_cast<std::size_t>(y) * width; }
    const std::uint32_t* Row(int y) const { return pixels.data() + static_cast<std::size_t>(y) * width; }

    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    void Set(int x, int y, std::uint32_t argb) { pixels[static_cast<std::size_t>(y) * width + x] = argb; }
    Core::Color ColorAt(int x, int y) const { return ToColor(At(x, y)); }

    void Fill(std::uint32_t argb);
    // Copies `src` into this image with its top-left at (x, y); clips at edges.
    void Blit(const Image& src, int x, int y);
    // The same from packed pixels in memory (w x h, rows without gaps); any alignment.
    void Blit(const std::uint8_t* argb, int w, int h, int x, int y);
    Image SubImage(int x, int y, int w, int h) const;

    // Wraps the pixels in a surface that shares this image's memory; free it
    // with SDL_FreeSurface before the image goes away.
    SDL_Surface* WrapAsSurface();
    void SavePng(const std::string& path) const;

    static std::uint32_t Pack(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a)
    {
        return (std::uint32_t{a} << 24) | (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | std::uint32_t{b};
    }
    static std::uint32_t FromColor(Core::Color c);
    static Core::Color ToColor(std::uint32_t argb);
    static std::uint8_t Alpha(std::uint32_t argb) { return static_cast<std::uint8_t>(argb >> 24); }
    static std::uint8_t Red(std::uint32_t argb) { return static_cast<std::uint8_t>(argb >> 16); }
    static std::uint8_t Green(std::uint32_t argb) { return static_cast<std::uint8_t>(argb >> 8); }
    static std::uint8_t Blue(std::uint32_t argb) { return static_cast<std::uint8_t>(argb); }

private:
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

} // namespace Engine::Render
