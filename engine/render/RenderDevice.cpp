/*
 * Owns the SDL objects behind the chosen backend and turns vertex batches into SDL_RenderGeometry
 * calls. A frame runs BeginFrame, any number of DrawGeometry calls, then Present, with the frame's
 * counters growing in between. The Null backend has no renderer, so the drawing calls return early
 * while sizes and the frame index still work. On a software rasteriser, vertices are first snapped
 * to whole pixels and large textured triangles cut, through buffers kept between calls.
 */
#include "engine/render/RenderDevice.h"

#include "engine/core/Log.h"

#include "engine/render/RenderError.h"
#include "engine/render/TriangleSplitter.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstddef>
#include <span>

namespace Engine::Render {

namespace {

// Clamps before scaling, so values outside 0 to 1 cannot wrap in the 8-bit result: 0.5 gives 128,
// 1.7 gives 255.
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255.0f)); }

} // namespace

RenderDevice::RenderDevice(const RenderDeviceConfig& cfg) : config(cfg)
{
    // Checked before any backend is chosen, so the Null backend needs a positive size too.
    if (config.width <= 0 || config.height <= 0) {
        throw RenderError("render size must be positive, got " + std::to_string(config.width) + "x" +
                          std::to_string(config.height));
    }
    if (config.backend == RenderBackend::Window) {
        if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            throw RenderError(std::string("cannot start video: ") + SDL_GetError());
        }
        // No high-DPI: one window point per pixel keeps mouse and render coordinates equal.
        Uint32 flags = SDL_WINDOW_SHOWN;
        if (config.resizable) {
            flags |= SDL_WINDOW_RESIZABLE;
        }
        window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                                  config.height, flags);
        if (window == nullptr) {
            throw RenderError(std::string("cannot open window: ") + SDL_GetError());
        }
        Uint32 rflags = config.softwareWindow ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
        if (config.vsync && !config.softwareWindow) {
            rflags |= SDL_RENDERER_PRESENTVSYNC;
        }
        renderer = SDL_CreateRenderer(window, -1, rflags);
        if (renderer == nullptr && !config.softwareWindow) {
            // No GPU driver: the software renderer still gives a playable window.
            renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        }
        if (renderer == nullptr) {
            // The message is copied first, since later SDL calls may replace it. The window is
            // freed by hand because a constructor that throws does not run the destructor.
            const std::string err = SDL_GetError();
            SDL_DestroyWindow(window);
            window = nullptr;
            throw RenderError("cannot create renderer: " + err);
        }
    } else if (config.backend == RenderBackend::Offscreen) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, config.width, config.height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface == nullptr) {
            throw RenderError(std::string("cannot create offscreen surface: ") + SDL_GetError());
        }
        // The renderer draws straight into the surface's pixels, so the surface has to outlive it.
        renderer = SDL_CreateSoftwareRenderer(surface);
        if (renderer == nullptr) {
            const std::string err = SDL_GetError();
            SDL_FreeSurface(surface);
            surface = nullptr;
            throw RenderError("cannot create offscreen renderer: " + err);
        }
    }
    if (renderer != nullptr) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_RendererInfo info;
        // Asks the renderer itself instead of the config, because a window may have fallen back to
        // software above.
        softwareRaster = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
}

RenderDevice::~RenderDevice()
{
    // The token expires before the renderer goes, so textures that outlive the device can already
    // tell that it is gone.
    alive.reset();
    if (renderer != nullptr) {
        // The renderer is destroyed ahead of the surface or window it draws to.
        SDL_DestroyRenderer(renderer);
    }
    if (surface != nullptr) {
        SDL_FreeSurface(surface);
    }
    if (window != nullptr) {
        SDL_DestroyWindow(window);
    }
    // Video stays up until SDL_Quit: unloading the GL driver libraries midway
    // would strand their allocations (and a restart would load them again).
}

int RenderDevice::Width() const
{
    int w = config.width;
    int h = config.height;
    // Only a window can change size; the other backends keep the configured one.
    if (window != nullptr && renderer != nullptr) {
        SDL_GetRendererOutputSize(renderer, &w, &h);
    }
    return w;
}

int RenderDevice::Height() const
{
    int w = config.width;
    int h = config.height;
    if (window != nullptr && renderer != nullptr) {
        SDL_GetRendererOutputSize(renderer, &w, &h);
    }
    return h;
}

void RenderDevice::SetFullscreen(bool fullscreen)
{
    if (window == nullptr || fullscreen == IsFullscreen()) {
        return;
    }
    if (SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Core::Log::Warning(std::string("Cannot change fullscreen: ") + SDL_GetError());
    }
}

bool RenderDevice::IsFullscreen() const
{
    // This flag includes the bit of plain fullscreen, so either kind counts.
    return window != nullptr && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void RenderDevice::BeginFrame(Core::Color background)
{
    // Counters and frame index move on before the renderer check, so they also advance on the Null
    // backend.
    stats = {};
    ++frameIndex;
    if (renderer == nullptr) {
        return;
    }
    SDL_SetRenderDrawColor(renderer, Channel(background.r), Channel(background.g), Channel(background.b),
                           Channel(background.a));
    SDL_RenderClear(renderer);
}

void RenderDevice::Present()
{
    if (renderer != nullptr) {
        SDL_RenderPresent(renderer);
    }
}

// The engine's vertices are handed to SDL as they are.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex) && alignof(Vertex) == alignof(SDL_Vertex));
// Equal sizes alone would let two fields trade places unnoticed, so the offsets are compared as
// well. The reinterpret_cast in DrawGeometry rests on these checks.
static_assert(offsetof(Vertex, position) == offsetof(SDL_Vertex, position) &&
              offsetof(Vertex, color) == offsetof(SDL_Vertex, color) &&
              offsetof(Vertex, texCoord) == offsetof(SDL_Vertex, tex_coord));
static_assert(sizeof(VertexColor) == sizeof(SDL_Color) && sizeof(VertexPoint) == sizeof(SDL_FPoint));

void RenderDevice::DrawGeometry(SDL_Texture* texture, BlendMode blend, const Vertex* vertices, int vertexCount,
                                const int* indices, int indexCount)
{
    if (vertexCount <= 0 || renderer == nullptr) {
        return;
    }
    const SDL_BlendMode mode = blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, mode);
    } else {
        // Without a texture, SDL takes the blend mode from the renderer. Either mode persists
        // after the call, so it is set again for each batch.
        SDL_SetRenderDrawBlendMode(renderer, mode);
    }
    if (softwareRaster) {
        // The caller's vertices are const, so the snapping works on a copy whose storage is reused
        // by later calls.
        snappedVertices.assign(vertices, vertices + vertexCount);
        for (Vertex& vertex : snappedVertices) {
            // Two quads meeting at x = 100.4 both move to 100 and still share their edge. Snapping
            // comes before the split, so the splitter works on the final positions.
            vertex.position.x = std::nearbyint(vertex.position.x);
            vertex.position.y = std::nearbyint(vertex.position.y);
        }
        vertices = snappedVertices.data();
    }
    if (softwareRaster && texture != nullptr && indices != nullptr) {
        int w = 0;
        int h = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        const std::span<const Vertex> v(vertices, static_cast<std::size_t>(vertexCount));
        const std::span<const int> idx(indices, static_cast<std::size_t>(indexCount));
        // From here on the pointers and counts describe the cut mesh, which lives in member
        // buffers until the next split.
        if (TriangleSplitter::Needed(v, idx, w, h)) {
            TriangleSplitter::Split(v, idx, w, h, splitVertices, splitIndices);
            vertices = splitVertices.data();
            vertexCount = static_cast<int>(splitVertices.size());
            indices = splitIndices.data();
            indexCount = static_cast<int>(splitIndices.size());
            ++stats.splitCalls;
        }
    }
    SDL_RenderGeometry(renderer, texture, reinterpret_cast<const SDL_Vertex*>(vertices), vertexCount, indices,
                       indexCount);
    ++stats.geometryCalls;
    // Counts what was handed to SDL, so vertices added by a split are included.
    stats.vertices += static_cast<std::uint32_t>(vertexCount);
}

Image RenderDevice::Capture()
{
    if (renderer == nullptr) {
        // With nothing drawn, the capture is an opaque black image of the configured size.
        return Image(config.width, config.height, 0xFF000000u);
    }
    // SDL may still hold queued draws; without the flush the surface could lack the latest ones.
    SDL_RenderFlush(renderer);
    if (surface != nullptr) {
        return Image::FromSurface(surface);
    }
    const int w = Width();
    const int h = Height();
    Image img(w, h);
    // The last argument is the row length in bytes, four per pixel: a width of 960 gives 3840. It
    // matches the image's rows, which have no gaps.
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, img.Data(), w * 4) != 0) {
        throw RenderError(std::string("cannot read back the frame: ") + SDL_GetError());
    }
    return img;
}

void RenderDevice::SaveScreenshot(const std::string& path)
{
    Image frame = Capture();
    // A screenshot is what a person sees: opaque.
    for (int y = 0; y < frame.Height(); ++y) {
        std::uint32_t* row = frame.Row(y);
        for (int x = 0; x < frame.Width(); ++x) {
            // Sets the alpha byte and leaves the colour alone: 0x80102030 becomes 0xFF102030. This
            // changes the captured copy, not the frame itself.
            row[x] |= 0xFF000000u;
        }
    }
    frame.SavePng(path);
}

} // namespace Engine::Render
