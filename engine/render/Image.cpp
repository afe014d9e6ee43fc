/*
 * Loads, resizes, copies and saves images held as tightly packed 32-bit ARGB pixels. Load sends
 * SVG files through FromSvg, which measures, limits and rasterises the document, and other formats
 * through SDL_image; both paths end in FromSurface, which brings the result into the one pixel
 * layout. Failures to open, decode, convert or save are thrown as RenderError.
 */
#include "engine/render/Image.h"

#include "engine/render/RenderError.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string_view>

namespace Engine::Render {

namespace {

// Lets a unique_ptr free the surface on every way out, including a throw.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

bool EndsWithSvg(const std::string& path)
{
    // Without this check the subtraction below would wrap around for short names.
    if (path.size() < 4) {
        return false;
    }
    std::string ext = path.substr(path.size() - 4);
    // The unsigned char parameter matters, as tolower is undefined for negative values.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".svg";
}

// Applied to each side on its own; a full 8192 by 8192 image already takes 256 MiB at four bytes a
// pixel.
constexpr int MAX_SIDE = 8192;

// Builds a message piece by piece (GCC 12 misreads "literal" + std::string as overlapping copies).
std::string Join(std::initializer_list<std::string_view> parts)
{
    std::string out;
    for (std::string_view p : parts) {
        out.append(p);
    }
    return out;
}

std::string TooLarge(const std::string& origin)
{
    return Join({"SVG ", origin, " would rasterise larger than ", std::to_string(MAX_SIDE), " pixels a side"});
}

// A number attribute of the root <svg> element ("64", "64px", "64.5"); 0 when
// absent or in other units (%, em), which leaves the size to the viewBox.
float SvgLength(const std::string& tag, const char* name)
{
    // The leading space keeps a name such as stroke-width from matching width.
    const std::string key = Join({" ", name, "="});
    auto at = tag.find(key);
    if (at == std::string::npos) {
        return 0.0f;
    }
    at += key.size();
    if (at >= tag.size() || (tag[at] != '"' && tag[at] != '\'')) {
        return 0.0f;
    }
    const char quote = tag[at];
    const auto end = tag.find(quote, at + 1);
    if (end == std::string::npos) {
        return 0.0f;
    }
    const std::string value = tag.substr(at + 1, end - at - 1);
    char* rest = nullptr;
    const float v = std::strtof(value.c_str(), &rest);
    const std::string unit = rest != nullptr ? std::string(rest) : std::string();
    // The text left after the number decides: "64px" leaves "px" and gives 64, while "50%" leaves
    // "%" and gives 0.
    return (unit.empty() || unit == "px") && v > 0.0f ? v : 0.0f;
}

// The document's own pixel size, as SDL_image's rasteriser reads it.
bool SvgNaturalSize(const std::string& text, float& w, float& h)
{
    const auto open = text.find("<svg");
    const auto close = open == std::string::npos ? std::string::npos : text.find('>', open);
    if (close == std::string::npos) {
        return false;
    }
    // Keeps what lies between "<svg" and ">", with a space in front for the searches that expect
    // one before the name.
    const std::string tag = Join({" ", std::string_view(text).substr(open + 4, close - open - 4)});
    w = SvgLength(tag, "width");
    h = SvgLength(tag, "height");
    if (w > 0.0f && h > 0.0f) {
        return true;
    }
    auto vb = tag.find(" viewBox=");
    if (vb == std::string::npos) {
        return false;
    }
    vb = tag.find_first_of("\"'", vb);
    if (vb == std::string::npos) {
        return false;
    }
    float x = 0, y = 0, vw = 0, vh = 0;
    // The starred sets skip spaces or commas and don't count as results, so "0 0 24 24" and
    // "0,0,24,24" both return 4.
    if (std::sscanf(tag.c_str() + vb + 1, "%f%*[ ,]%f%*[ ,]%f%*[ ,]%f", &x, &y, &vw, &vh) != 4 || vw <= 0 || vh <= 0) {
        return false;
    }
    w = w > 0.0f ? w : vw;
    h = h > 0.0f ? h : vh;
    return true;
}

// SDL_image sizes an SVG by the given box; 0 keeps the document's own size.
SurfacePtr RasteriseSvg(const std::string& text, const std::string& origin, float scale, int width, int height)
{
    // The stream reads text in place, so text must outlive the load. The loader leaves the stream
    // open, hence the explicit close.
    auto load = [&](int w, int h) {
        SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
        SurfacePtr s(IMG_LoadSizedSVG_RW(rw, w, h));
        SDL_RWclose(rw);
        return s;
    };
    // A width or height given by the caller takes precedence, and scale is then ignored.
    if (width <= 0 && height <= 0) {
        float nw = 0, nh = 0;
        if (SvgNaturalSize(text, nw, nh)) {
            // Checked before rasterising, so an oversized document fails without its pixels being
            // allocated.
            if (nw * scale > MAX_SIDE || nh * scale > MAX_SIDE) {
                throw RenderError(TooLarge(origin));
            }
            if (scale != 1.0f) {
                // Height stays 0 so that SDL_image derives it from the proportions: 64 by 32 at
                // scale 1.5 asks for width 96 and comes out 48 high.
                width = std::max(1, static_cast<int>(std::lround(nw * scale)));
            }
        } else if (scale != 1.0f) {
            // No stated size: rasterise once to learn it.
            SurfacePtr natural = load(0, 0);
            // The null result travels back to FromSvg, which turns it into an error.
            if (!natural) {
                return natural;
            }
            width = std::max(1, static_cast<int>(std::lround(natural->w * scale)));
        }
    }
    // Covers the sizes the first check doesn't see: the caller's own box and a width learned from
    // the trial load.
    if (width > MAX_SIDE || height > MAX_SIDE) {
        throw RenderError(TooLarge(origin));
    }
    return load(width, height);
}

} // namespace

// Negative sizes become 0 and give an empty image. The pixel count uses the clamped members, so
// width and height must be declared before pixels.
Image::Image(int w, int h, std::uint32_t fill)
    : width(std::max(0, w)), height(std::max(0, h)), pixels(static_cast<std::size_t>(width) * height, fill)
{
}

Image Image::FromSurface(SDL_Surface* surface)
{
    if (surface == nullptr) {
        return {};
    }
    SurfacePtr converted(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0));
    if (!converted) {
        throw RenderError(std::string("cannot convert image: ") + SDL_GetError());
    }
    Image img(converted->w, converted->h);
    SDL_LockSurface(converted.get());
    for (int y = 0; y < img.height; ++y) {
        // Copied row by row because a surface's pitch can be larger than width * 4.
        std::memcpy(img.Row(y), static_cast<const std::uint8_t*>(converted->pixels) + static_cast<std::ptrdiff_t>(y) * converted->pitch,
                    static_cast<std::size_t>(img.width) * 4);
    }
    SDL_UnlockSurface(converted.get());
    // Surfaces without an alpha channel convert with alpha 0 on some paths; keep them opaque.
    if (surface->format->Amask == 0 && SDL_ISPIXELFORMAT_ALPHA(surface->format->format) == SDL_FALSE) {
        // The test above looks at the source surface, since the converted format has an alpha
        // channel either way.
        for (auto& p : img.pixels) {
            p |= 0xFF000000u;
        }
    }
    return img;
}

Image Image::Load(const std::string& path, float scale, int w, int h)
{
    if (EndsWithSvg(path)) {
        SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
        if (rw == nullptr) {
            throw RenderError("cannot open sprite file " + path + ": " + SDL_GetError());
        }
        const Sint64 size = SDL_RWsize(rw);
        // A stream that reports an error or unknown size yields empty text, which FromSvg rejects.
        std::string text(static_cast<std::size_t>(std::max<Sint64>(0, size)), '\0');
        const std::size_t got = size > 0 ? SDL_RWread(rw, text.data(), 1, text.size()) : 0;
        SDL_RWclose(rw);
        // Trims the buffer to the bytes really read, so a short read leaves no trailing zeros.
        text.resize(got);
        return FromSvg(text, path, scale, w, h);
    }
    SurfacePtr s(IMG_Load(path.c_str()));
    if (!s) {
        throw RenderError("cannot load image " + path + ": " + IMG_GetError());
    }
    Image img = FromSurface(s.get());
    if (scale != 1.0f || w > 0 || h > 0) {
        // Each side is settled separately, an explicit one winning over scale. A 100 by 50 image
        // with w = 50 and scale 1 becomes 50 by 50.
        const int tw = w > 0 ? w : std::max(1, static_cast<int>(std::lround(img.width * scale)));
        const int th = h > 0 ? h : std::max(1, static_cast<int>(std::lround(img.height * scale)));
        Image out(tw, th);
        // Nearest sampling: raster sprites are pixel art or already the right size.
        for (int y = 0; y < th; ++y) {
            // Growing 2 rows to 4 reads source rows 0, 0, 1, 1.
            const int sy = std::min(img.height - 1, y * img.height / th);
            for (int x = 0; x < tw; ++x) {
                out.Set(x, y, img.At(std::min(img.width - 1, x * img.width / tw), sy));
            }
        }
        return out;
    }
    return img;
}

Image Image::FromSvg(const std::string& svgText, const std::string& origin, float scale, int w, int h)
{
    if (svgText.find("<svg") == std::string::npos) {
        throw RenderError("sprite file " + origin + " is not an SVG document");
    }
    SurfacePtr s = RasteriseSvg(svgText, origin, scale, w, h);
    if (!s || s->w <= 0 || s->h <= 0) {
        throw RenderError("cannot rasterise SVG " + origin + ": " + (s ? std::string("empty document") : IMG_GetError()));
    }
    return FromSurface(s.get());
}

void Image::Fill(std::uint32_t argb) { std::fill(pixels.begin(), pixels.end(), argb); }

// Overwrites the target, alpha included, without blending.
void Image::Blit(const Image& src, int x, int y)
{
    // Only the overlap is copied. A 10 wide source placed at x = -3 fills columns 0 to 6, starting
    // from its own column 3.
    const int x0 = std::max(0, x);
    const int y0 = std::max(0, y);
    const int x1 = std::min(width, x + src.width);
    const int y1 = std::min(height, y + src.height);
    if (x0 >= x1 || y0 >= y1) {
        return;
    }
    for (int yy = y0; yy < y1; ++yy) {
        std::memcpy(Row(yy) + x0, src.Row(yy - y) + (x0 - x), static_cast<std::size_t>(x1 - x0) * 4);
    }
}

Image Image::SubImage(int x, int y, int w, int h) const
{
    Image out(w, h);
    for (int yy = 0; yy < h; ++yy) {
        const int sy = y + yy;
        // Positions outside the source keep the new image's initial fill, so the result has the
        // requested size even when the area hangs over an edge.
        if (sy < 0 || sy >= height) {
            continue;
        }
        for (int xx = 0; xx < w; ++xx) {
            const int sx = x + xx;
            if (sx >= 0 && sx < width) {
                out.Set(xx, yy, At(sx, sy));
            }
        }
    }
    return out;
}

// The surface borrows this image's pixels. The caller must free it, and the image must neither go
// away nor reallocate its pixels before then.
SDL_Surface* Image::WrapAsSurface()
{
    return SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888);
}

void Image::SavePng(const std::string& path) const
{
    // Wrapping needs a mutable image, so this const method works on a copy. Declared before the
    // surface, the copy is destroyed after it.
    Image copy = *this;
    SurfacePtr s(copy.WrapAsSurface());
    if (!s || IMG_SavePNG(s.get(), path.c_str()) != 0) {
        throw RenderError("cannot save PNG " + path + ": " + IMG_GetError());
    }
}

std::uint32_t Image::FromColor(Core::Color c)
{
    auto ch = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return Pack(ch(c.r), ch(c.g), ch(c.b), ch(c.a));
}

Core::Color Image::ToColor(std::uint32_t argb)
{
    // Divides by the same 255 that FromColor multiplies by, so eight-bit channels survive the
    // round trip.
    return {Red(argb) / 255.0f, Green(argb) / 255.0f, Blue(argb) / 255.0f, Alpha(argb) / 255.0f};
}

} // namespace Engine::Render
