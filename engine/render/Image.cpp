#include "engine/render/Image.h"

#include "engine/render/RenderError.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine::Render {

namespace {

// Lets a unique_ptr free the surface on every way out, including a throw.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

bool EndsWithSvg(const std::string& path)
{
    if (path.size() < 4) {
        return false;
    }
    std::string ext = path.substr(path.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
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

// One side and the whole raster of a sprite. The side limit alone still allows 268 MB a sprite.
constexpr double MAX_PIXELS = 4096.0 * 4096.0;
// No sprite document needs more text than this.
constexpr Sint64 MAX_SVG_BYTES = 4 << 20;

// The rasteriser's own notion of white space.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The attributes of every <svg> element the rasteriser acts on, read the way its XML scanner
// reads them: each "<...>" span is an element (an unclosed last one is not), "<!..." and "<?..."
// are skipped, space may follow '<', a name ends at white space only, a '/' ends the attributes,
// and elements inside <defs> are not acted on.
std::vector<std::vector<std::pair<std::string, std::string>>> SvgElements(const std::string& text)
{
    std::vector<std::vector<std::pair<std::string, std::string>>> found;
    bool inDefs = false;
    std::size_t pos = 0;
    while ((pos = text.find('<', pos)) != std::string::npos) {
        const std::size_t stop = text.find('>', pos + 1);
        if (stop == std::string::npos) {
            break;
        }
        std::size_t s = pos + 1;
        pos = stop + 1;
        while (s < stop && IsSpace(text[s])) {
            ++s;
        }
        const bool endTag = s < stop && text[s] == '/';
        if (endTag) {
            ++s;
        }
        if (s >= stop || text[s] == '!' || text[s] == '?') {
            continue;
        }
        std::size_t nameEnd = s;
        while (nameEnd < stop && !IsSpace(text[nameEnd])) {
            ++nameEnd;
        }
        const std::string_view name(text.data() + s, nameEnd - s);
        if (name == "defs") {
            inDefs = !endTag;
            continue;
        }
        if (endTag || inDefs || name != "svg") {
            continue;
        }
        std::vector<std::pair<std::string, std::string>> attributes;
        std::size_t a = nameEnd < stop ? nameEnd + 1 : stop;
        for (;;) {
            while (a < stop && IsSpace(text[a])) {
                ++a;
            }
            if (a >= stop || text[a] == '/') {
                break;
            }
            const std::size_t keyStart = a;
            while (a < stop && !IsSpace(text[a]) && text[a] != '=') {
                ++a;
            }
            std::string key = text.substr(keyStart, a - keyStart);
            if (a < stop) {
                ++a;
            }
            while (a < stop && text[a] != '"' && text[a] != '\'') {
                ++a;
            }
            if (a >= stop) {
                break;
            }
            const char quote = text[a++];
            const std::size_t valueStart = a;
            while (a < stop && text[a] != quote) {
                ++a;
            }
            attributes.emplace_back(std::move(key), text.substr(valueStart, a - valueStart));
            if (a < stop) {
                ++a;
            }
        }
        found.push_back(std::move(attributes));
    }
    return found;
}

// A length in pixels at 96 dpi, read with the rasteriser's number grammar (sign, digits, point,
// digits, exponent; no leading space, no "inf" or hex). Units that depend on a font or a parent
// (em, ex, %), unknown units and numbers too long for its buffer are refused.
std::optional<double> PixelLength(const std::string& value)
{
    std::size_t i = 0;
    auto digits = [&] {
        const std::size_t from = i;
        while (i < value.size() && value[i] >= '0' && value[i] <= '9') {
            ++i;
        }
        return i > from;
    };
    if (i < value.size() && (value[i] == '-' || value[i] == '+')) {
        ++i;
    }
    bool any = digits();
    if (i < value.size() && value[i] == '.') {
        ++i;
        any = digits() || any;
    }
    if (!any) {
        return std::nullopt;
    }
    if (i < value.size() && (value[i] == 'e' || value[i] == 'E') &&
        !(i + 1 < value.size() && (value[i + 1] == 'm' || value[i + 1] == 'x'))) {
        ++i;
        if (i < value.size() && (value[i] == '-' || value[i] == '+')) {
            ++i;
        }
        if (!digits()) {
            return std::nullopt;
        }
    }
    if (i >= 63) {
        return std::nullopt;
    }
    const double v = std::strtod(value.substr(0, i).c_str(), nullptr);
    if (!std::isfinite(v)) {
        return std::nullopt;
    }
    const std::string unit = value.substr(i);
    static const std::pair<std::string_view, double> UNITS[] = {
        {"", 1.0},           {"px", 1.0},         {"pt", 96.0 / 72.0}, {"pc", 16.0},
        {"mm", 96.0 / 25.4}, {"cm", 96.0 / 2.54}, {"in", 96.0},
    };
    for (const auto& [name, factor] : UNITS) {
        if (unit == name) {
            return v * factor;
        }
    }
    return std::nullopt;
}

// The rasteriser's float arithmetic overflows on huge coordinates (an ellipse radius of 1e87
// with a gradient fill crashed it). No sprite needs a number beyond a million, so any number in
// the document that is larger, or written with an exponent that makes it so, is refused.
void CheckSvgNumbers(const std::string& text, const std::string& origin)
{
    constexpr double MAX_NUMBER = 1e6;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '#') {
            // A colour or a character reference: hex digits, not a number.
            ++i;
            while (i < text.size() && std::isxdigit(static_cast<unsigned char>(text[i]))) {
                ++i;
            }
            continue;
        }
        const bool starts =
            (c >= '0' && c <= '9') || (c == '.' && i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9');
        if (!starts) {
            ++i;
            continue;
        }
        const std::size_t from = i;
        while (i < text.size() && ((text[i] >= '0' && text[i] <= '9') || text[i] == '.')) {
            ++i;
        }
        if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
            std::size_t e = i + 1;
            if (e < text.size() && (text[e] == '+' || text[e] == '-')) {
                ++e;
            }
            if (e < text.size() && text[e] >= '0' && text[e] <= '9') {
                i = e;
                while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
                    ++i;
                }
            }
        }
        const std::string number = text.substr(from, i - from);
        if (number.size() > 32 || !(std::fabs(std::strtod(number.c_str(), nullptr)) <= MAX_NUMBER)) {
            throw RenderError(
                Join({"SVG ", origin, " holds the number ", number.substr(0, 40), ", beyond what a sprite can use"}));
        }
    }
}

// The size the document rasterises at on its own, in pixels: width and height, else the viewBox.
// Refuses what it cannot size rather than letting the rasteriser guess from the shapes.
void SvgNaturalSize(const std::string& text, const std::string& origin, double& w, double& h)
{
    const auto elements = SvgElements(text);
    if (elements.size() != 1) {
        throw RenderError(
            Join({"SVG ", origin, elements.empty() ? " has no <svg> element" : " has more than one <svg> element"}));
    }
    std::optional<std::string> width, height, viewBox;
    for (const auto& [key, value] : elements[0]) {
        std::optional<std::string>* slot = key == "width" ? &width
            : key == "height"                             ? &height
            : key == "viewBox"                            ? &viewBox
                                                          : nullptr;
        if (slot == nullptr) {
            continue;
        }
        if (*slot) {
            throw RenderError(Join({"SVG ", origin, ": attribute ", key, " is written twice"}));
        }
        *slot = value;
    }
    double vw = 0.0, vh = 0.0;
    if (viewBox) {
        float x = 0, y = 0, fw = 0, fh = 0;
        if (std::sscanf(viewBox->c_str(), "%f%*[%%, \t]%f%*[%%, \t]%f%*[%%, \t]%f", &x, &y, &fw, &fh) == 4) {
            vw = fw;
            vh = fh;
        }
    }
    auto side = [&](const std::optional<std::string>& attribute, double fromViewBox, const char* name) {
        if (attribute) {
            const auto length = PixelLength(*attribute);
            if (!length) {
                throw RenderError(
                    Join({"SVG ", origin, ": ", name, " \"", *attribute, "\": the game cannot size this length"}));
            }
            if (*length != 0.0) {
                return *length;
            }
        }
        return fromViewBox;
    };
    w = side(width, vw, "width");
    h = side(height, vh, "height");
    if (!(w > 0.0) || !(h > 0.0)) {
        throw RenderError(Join({"SVG ", origin, " states no positive size (width and height, or a viewBox)"}));
    }
}

void CheckRasterSize(double w, double h, const std::string& origin)
{
    if (!(w <= MAX_SIDE) || !(h <= MAX_SIDE)) {
        throw RenderError(TooLarge(origin));
    }
    if (!(w * h <= MAX_PIXELS)) {
        throw RenderError(Join(
            {"sprite ", origin, " would need more than ", std::to_string(static_cast<long>(MAX_PIXELS)), " pixels"}));
    }
}

// SDL_image sizes an SVG by the given box (one side scales the other); 0 keeps the document's
// own size. The raster size is worked out and checked here, before anything is allocated.
SurfacePtr RasteriseSvg(const std::string& text, const std::string& origin, float scale, int width, int height)
{
    double nw = 0.0, nh = 0.0;
    SvgNaturalSize(text, origin, nw, nh);
    if (width <= 0 && height <= 0 && scale != 1.0f) {
        width = std::max(1, static_cast<int>(std::lround(std::min(nw * scale, 2.0 * MAX_SIDE))));
    }
    double rw = nw;
    double rh = nh;
    if (width > 0 && height > 0) {
        rw = width;
        rh = height;
    } else if (width > 0) {
        rw = width;
        rh = std::ceil(nh * (width / nw));
    } else if (height > 0) {
        rw = std::ceil(nw * (height / nh));
        rh = height;
    }
    rw = std::max(1.0, std::ceil(rw));
    rh = std::max(1.0, std::ceil(rh));
    CheckRasterSize(rw, rh, origin);
    CheckSvgNumbers(text, origin);
    // Both sides go to the rasteriser: it then keeps the aspect within that box, so even a
    // document it reads differently from us cannot come out larger than what was checked.
    SDL_RWops* ops = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    SurfacePtr s(IMG_LoadSizedSVG_RW(ops, static_cast<int>(rw), static_cast<int>(rh)));
    SDL_RWclose(ops);
    return s;
}

// A PNG's stated size, from its header, before the decoder allocates for it.
void CheckPngHeader(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        throw RenderError("cannot open sprite file " + path);
    }
    unsigned char header[24] = {};
    const std::size_t got = std::fread(header, 1, sizeof header, file);
    std::fclose(file);
    static const unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (got < sizeof header || std::memcmp(header, SIGNATURE, 8) != 0 || std::memcmp(header + 12, "IHDR", 4) != 0) {
        throw RenderError("sprite file " + path + " is not a PNG image");
    }
    auto be32 = [&](int at) {
        return (static_cast<std::uint32_t>(header[at]) << 24) | (static_cast<std::uint32_t>(header[at + 1]) << 16) |
            (static_cast<std::uint32_t>(header[at + 2]) << 8) | header[at + 3];
    };
    CheckRasterSize(be32(16), be32(20), path);
}

bool EndsWithPng(const std::string& path)
{
    if (path.size() < 4) {
        return false;
    }
    std::string ext = path.substr(path.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".png";
}

} // namespace

Image::Image(int w, int h, std::uint32_t fill)
    : width(std::max(0, w)), height(std::max(0, h)), pixels(static_cast<std::size_t>(width) * height, fill)
{}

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
        std::memcpy(img.Row(y),
                    static_cast<const std::uint8_t*>(converted->pixels) +
                        static_cast<std::ptrdiff_t>(y) * converted->pitch,
                    static_cast<std::size_t>(img.width) * 4);
    }
    SDL_UnlockSurface(converted.get());
    // Surfaces without an alpha channel convert with alpha 0 on some paths; keep them opaque.
    if (surface->format->Amask == 0 && SDL_ISPIXELFORMAT_ALPHA(surface->format->format) == SDL_FALSE) {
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
        if (size > MAX_SVG_BYTES) {
            SDL_RWclose(rw);
            throw RenderError("sprite file " + path + " is larger than " + std::to_string(MAX_SVG_BYTES) + " bytes");
        }
        std::string text(static_cast<std::size_t>(std::max<Sint64>(0, size)), '\0');
        const std::size_t got = size > 0 ? SDL_RWread(rw, text.data(), 1, text.size()) : 0;
        SDL_RWclose(rw);
        text.resize(got);
        return FromSvg(text, path, scale, w, h);
    }
    if (EndsWithPng(path)) {
        CheckPngHeader(path);
    }
    SurfacePtr s(IMG_Load(path.c_str()));
    if (!s) {
        throw RenderError("cannot load image " + path + ": " + IMG_GetError());
    }
    Image img = FromSurface(s.get());
    if (scale != 1.0f || w > 0 || h > 0) {
        const double sw = w > 0 ? w : std::max(1.0, std::round(img.width * static_cast<double>(scale)));
        const double sh = h > 0 ? h : std::max(1.0, std::round(img.height * static_cast<double>(scale)));
        CheckRasterSize(sw, sh, path);
        const int tw = static_cast<int>(sw);
        const int th = static_cast<int>(sh);
        Image out(tw, th);
        // Nearest sampling: raster sprites are pixel art or already the right size.
        for (int y = 0; y < th; ++y) {
            const int sy = std::min(img.height - 1, y * img.height / th);
            for (int x = 0; x < tw; ++x) {
                out.Set(x, y, img.At(std::min(img.width - 1, x * img.width / tw), sy));
            }
        }
        return out;
    }
    return img;
}

std::string Image::RasteriserVersion()
{
    const SDL_version* v = IMG_Linked_Version();
    return "SDL_image " + std::to_string(v->major) + "." + std::to_string(v->minor) + "." + std::to_string(v->patch);
}

Image Image::FromSvg(const std::string& svgText, const std::string& origin, float scale, int w, int h)
{
    if (svgText.find("<svg") == std::string::npos) {
        throw RenderError("sprite file " + origin + " is not an SVG document");
    }
    // The rasteriser reads up to the first NUL; past it, what we sized is not what it reads.
    if (svgText.find('\0') != std::string::npos) {
        throw RenderError("sprite file " + origin + " holds a NUL byte");
    }
    SurfacePtr s = RasteriseSvg(svgText, origin, scale, w, h);
    if (!s || s->w <= 0 || s->h <= 0) {
        throw RenderError("cannot rasterise SVG " + origin + ": " +
                          (s ? std::string("empty document") : IMG_GetError()));
    }
    return FromSurface(s.get());
}

void Image::Fill(std::uint32_t argb) { std::fill(pixels.begin(), pixels.end(), argb); }

void Image::Blit(const Image& src, int x, int y)
{
    Blit(reinterpret_cast<const std::uint8_t*>(src.Data()), src.width, src.height, x, y);
}

void Image::Blit(const std::uint8_t* argb, int w, int h, int x, int y)
{
    const int x0 = std::max(0, x);
    const int y0 = std::max(0, y);
    const int x1 = std::min(width, x + w);
    const int y1 = std::min(height, y + h);
    if (x0 >= x1 || y0 >= y1) {
        return;
    }
    const std::size_t stride = static_cast<std::size_t>(w) * 4;
    for (int yy = y0; yy < y1; ++yy) {
        std::memcpy(Row(yy) + x0,
                    argb + static_cast<std::size_t>(yy - y) * stride + static_cast<std::size_t>(x0 - x) * 4,
                    static_cast<std::size_t>(x1 - x0) * 4);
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
