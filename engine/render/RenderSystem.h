#pragma once

#include "engine/core/Color.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderDeviceConfig.h"
#include "engine/render/SpriteLibrary.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine::Render {

class Camera;
class Renderer;
class SpritePainter;

// The world's drawing service. Start picks the backend and hooks into the
// frame's render phase:
//   Render, order WORLD_ORDER    clear, then every camera draws every renderer
//   Render, orders 100..         the UI draws (into ScreenList or the device)
//   Render, order PRESENT_ORDER  the screen list is drawn, a requested
//                                screenshot is saved, the frame is presented
// Everything here is main-thread only.
class RenderSystem {
public:
    static constexpr int WORLD_ORDER = 0;
    static constexpr int PRESENT_ORDER = 1000000;

    // Throws RenderError when the backend cannot start. Restarting replaces the device.
    static void Start(const RenderDeviceConfig& config);
    static void Stop();
    static bool IsRunning();
    // Null until started.
    static RenderDevice* Device();

    // Sprites live independently of the device (they upload on first draw).
    static SpriteLibrary& Sprites();
    // The material every sprite renderer starts with.
    static std::shared_ptr<Material> DefaultMaterial();

    // Screen-space geometry (pixels, y down) drawn over the world at the end
    // of the frame, in layer/order/submission order.
    static DrawList& ScreenList();

    // The two frame hooks; also callable directly (tests, tools).
    static void RenderWorld();
    static void FinishFrame();

    // Saves the next finished frame as PNG (before it is presented).
    static void RequestScreenshot(std::string path);
    // Saves what has been drawn so far this frame.
    static void SaveScreenshot(const std::string& path);

    // Counts world renders; renderers seen in the last one are "visible".
    static std::uint64_t RenderedFrame();
    // Render target size; 960 x 540 before Start.
    static int ScreenWidth();
    static int ScreenHeight();
    static const std::vector<Camera*>& Cameras();
    static std::size_t RendererCount();
    static SpritePainter* Painter();

    // Component bookkeeping.
    static void Register(Renderer* renderer);
    static void Unregister(Renderer* renderer);
    static void RegisterCamera(Camera* camera);
    static void UnregisterCamera(Camera* camera);
};

} // namespace Engine::Render
