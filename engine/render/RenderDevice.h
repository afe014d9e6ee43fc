#pragma once

#include "engine/core/Color.h"
#include "engine/render/BlendMode.h"
#include "engine/render/Image.h"
#include "engine/render/RenderDeviceConfig.h"
#include "engine/render/RenderStats.h"
#include "engine/render/Vertex.h"

#include <memory>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;
struct SDL_Texture;

namespace Engine::Render {

// The drawing target: a window or an offscreen surface, chosen at start.
// Every draw goes through DrawGeometry so the frame's call count is known.
class RenderDevice {
public:
    // Throws RenderError when the backend cannot be created.
    explicit RenderDevice(const RenderDeviceConfig& config);
    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    RenderBackend Backend() const { return config.backend; }
    SDL_Renderer* Renderer() const { return renderer; }
    // False on the Null backend.
    bool CanDraw() const { return renderer != nullptr; }
    SDL_Window* Window() const { return window; }
    // Output size in pixels (follows window resizes).
    int Width() const;
    int Height() const;
    float Aspect() const { return Height() > 0 ? static_cast<float>(Width()) / Height() : 1.0f; }

    // Window backend only: fills the desktop (borderless) or goes back to the
    // resizable window; elsewhere nothing happens and IsFullscreen stays false.
    void SetFullscreen(bool fullscreen);
    bool IsFullscreen() const;

    // Clears to `background` and resets the frame counters.
    void BeginFrame(Core::Color background);
    void Present();

    // One SDL_RenderGeometry call; `texture` may be null for flat colour.
    void DrawGeometry(SDL_Texture* texture, BlendMode blend, const Vertex* vertices, int vertexCount,
                      const int* indices, int indexCount);

    // The frame drawn so far (call before Present on the window backend).
    Image Capture();
    // Saves the frame drawn so far as PNG; throws RenderError on failure.
    void SaveScreenshot(const std::string& path);

    RenderStats& Stats() { return stats; }
    const RenderStats& Stats() const { return stats; }
    std::uint64_t FrameIndex() const { return frameIndex; }

    // Textures made for this device hold this token; once the device is gone
    // they know not to free into a dead renderer.
    std::weak_ptr<void> AliveToken() const { return alive; }

private:
    RenderDeviceConfig config;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;
    RenderStats stats;
    std::uint64_t frameIndex = 0;
    std::shared_ptr<int> alive = std::make_shared<int>(0);
    // SDL's software rasteriser: large textured triangles are cut first (see TriangleSplitter).
    bool softwareRaster = false;
    std::vector<Vertex> splitVertices;
    std::vector<int> splitIndices;
    // It also blits a screen-aligned quad to a rect whose corner and size it
    // truncates apart, so two quads sharing a fractional edge leave a pixel
    // between them: its vertices go over on whole pixels.
    std::vector<Vertex> snappedVertices;
};

} // namespace Engine::Render
