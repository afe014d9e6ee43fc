#include "engine/render/RenderSystem.h"

#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderError.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpritePainter.h"

#include <algorithm>

namespace Engine::Render {

namespace {

struct State {
    std::unique_ptr<RenderDevice> device;
    std::unique_ptr<SpritePainter> painter;
    std::unique_ptr<SpriteLibrary> sprites;
    std::shared_ptr<Material> defaultMaterial;
    DrawList world;
    DrawList screen;
    // Registration order, which draw-order ties fall back on; a renderer that
    // leaves leaves a null until the next frame closes the gaps, so thousands
    // of sprites leaving in one frame cost one pass, not one each.
    std::vector<Renderer*> renderers;
    bool renderersHaveGaps = false;
    // Those of them that prepare each frame, in the same order, gaps alike.
    std::vector<Renderer*> preparers;
    bool preparersHaveGaps = false;
    std::vector<Camera*> cameras;
    Core::FrameHookId worldHook = 0;
    Core::FrameHookId presentHook = 0;
    std::uint64_t renderedFrame = 0;
    std::string screenshotPath;
};

// Never destroyed: components may unregister from static destructors at exit.
State& S()
{
    static State* state = new State;
    return *state;
}

constexpr int DEFAULT_WIDTH = 960;
constexpr int DEFAULT_HEIGHT = 540;

} // namespace

void RenderSystem::Start(const RenderDeviceConfig& config)
{
    State& s = S();
    s.painter.reset();
    s.device.reset();
    s.world.Clear();
    s.screen.Clear();
    s.device = std::make_unique<RenderDevice>(config);
    s.painter = std::make_unique<SpritePainter>(*s.device);
    if (s.worldHook == 0) {
        s.worldHook = Core::FrameHooks::Add(
            Core::FramePhase::Render, [] { RenderWorld(); }, WORLD_ORDER);
        s.presentHook = Core::FrameHooks::Add(
            Core::FramePhase::Render, [] { FinishFrame(); }, PRESENT_ORDER);
    }
}

void RenderSystem::Stop()
{
    State& s = S();
    // With the hooks removed first, no frame step is left installed for a device that is going
    // away.
    if (s.worldHook != 0) {
        Core::FrameHooks::Remove(s.worldHook);
        Core::FrameHooks::Remove(s.presentHook);
        s.worldHook = s.presentHook = 0;
    }
    s.world.Clear();
    s.screen.Clear();
    s.painter.reset();
    s.device.reset();
    s.screenshotPath.clear();
}

bool RenderSystem::IsRunning() { return S().device != nullptr; }

RenderDevice* RenderSystem::Device() { return S().device.get(); }

SpritePainter* RenderSystem::Painter() { return S().painter.get(); }

SpriteLibrary& RenderSystem::Sprites()
{
    State& s = S();
    // Created on first use and independent of the device, so it can be called before Start.
    if (!s.sprites) {
        s.sprites = std::make_unique<SpriteLibrary>();
    }
    return *s.sprites;
}

// Every caller gets the same object, so a change to it shows wherever it is used; Clone it for
// private changes.
std::shared_ptr<Material> RenderSystem::DefaultMaterial()
{
    State& s = S();
    if (!s.defaultMaterial) {
        s.defaultMaterial = Material::Create("Sprite Default");
    }
    return s.defaultMaterial;
}

DrawList& RenderSystem::ScreenList() { return S().screen; }

// Without a device, the default size stands in.
int RenderSystem::ScreenWidth() { return S().device ? S().device->Width() : DEFAULT_WIDTH; }

int RenderSystem::ScreenHeight() { return S().device ? S().device->Height() : DEFAULT_HEIGHT; }

std::uint64_t RenderSystem::RenderedFrame() { return S().renderedFrame; }

namespace {

// How far ahead the world pass asks for a renderer, and for its transform
// (read from the renderer, which must have arrived by then).
constexpr std::size_t RENDERER_AHEAD = 16;
constexpr std::size_t TRANSFORM_AHEAD = 8;

void CloseGaps(State& s)
{
    if (s.preparersHaveGaps) {
        std::erase(s.preparers, nullptr);
        for (std::size_t i = 0; i < s.preparers.size(); ++i) {
            s.preparers[i]->prepareSlot = i;
        }
        s.preparersHaveGaps = false;
    }
    if (!s.renderersHaveGaps) {
        return;
    }
    std::erase(s.renderers, nullptr);
    for (std::size_t i = 0; i < s.renderers.size(); ++i) {
        s.renderers[i]->registrySlot = i;
    }
    s.renderersHaveGaps = false;
}

} // namespace

std::size_t RenderSystem::RendererCount()
{
    CloseGaps(S());
    return S().renderers.size();
}

const std::vector<Camera*>& RenderSystem::Cameras()
{
    // Depths may change at any time and there are only a few cameras.
    State& s = S();
    // Lower depths come first and so are drawn underneath. The sort is stable: cameras of equal
    // depth keep their relative order from frame to frame instead of flickering.
    std::stable_sort(s.cameras.begin(), s.cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
    return s.cameras;
}

void RenderSystem::Register(Renderer* r)
{
    State& s = S();
    if (r->registrySlot < s.renderers.size() && s.renderers[r->registrySlot] == r) {
        return;
    }
    r->registrySlot = s.renderers.size();
    s.renderers.push_back(r);
    if (r->Prepares()) {
        r->prepareSlot = s.preparers.size();
        s.preparers.push_back(r);
    }
}

void RenderSystem::Unregister(Renderer* r)
{
    State& s = S();
    const std::size_t slot = r->registrySlot;
    if (slot >= s.renderers.size() || s.renderers[slot] != r) {
        return;
    }
    // Not swapped out: sorting ties fall back on submission order, so a swap
    // would shuffle equal-order sprites.
    s.renderers[slot] = nullptr;
    s.renderersHaveGaps = true;
    r->registrySlot = static_cast<std::size_t>(-1);
    if (r->prepareSlot < s.preparers.size() && s.preparers[r->prepareSlot] == r) {
        s.preparers[r->prepareSlot] = nullptr;
        s.preparersHaveGaps = true;
    }
    r->prepareSlot = static_cast<std::size_t>(-1);
}

void RenderSystem::RegisterCamera(Camera* c)
{
    State& s = S();
    if (std::find(s.cameras.begin(), s.cameras.end(), c) == s.cameras.end()) {
        s.cameras.push_back(c);
    }
}

void RenderSystem::UnregisterCamera(Camera* c)
{
    State& s = S();
    std::erase(s.cameras, c);
}

void RenderSystem::RenderWorld()
{
    State& s = S();
    if (!s.device) {
        return;
    }
    ++s.renderedFrame;
    CloseGaps(s);
    const std::vector<Camera*>& cams = Cameras();
    s.device->BeginFrame(cams.empty() ? Core::Color::Black() : cams.front()->BackgroundColor());
    for (Renderer* r : s.preparers) {
        if (r != nullptr) {
            r->PrepareFrame();
        }
    }
    const bool draws = s.device->CanDraw();
    for (Camera* cam : cams) {
        const CameraView view = cam->View();
        RenderContext ctx{*s.device, *s.painter, view, s.world, draws};
        const std::uint32_t mask = cam->CullingMask();
        // A camera that sees every layer need not look at each renderer's object.
        const bool everyLayer = mask == 0xFFFFFFFFu;
        const std::vector<Renderer*>& renderers = s.renderers;
        const std::size_t count = renderers.size();
        for (std::size_t i = 0; i < count; ++i) {
            // A crowd's renderers and transforms lie scattered on the heap and
            // each is met once a frame: ask for those a little ahead early, so
            // their loads overlap instead of waiting one after the other.
            if (i + RENDERER_AHEAD < count && renderers[i + RENDERER_AHEAD] != nullptr) {
                __builtin_prefetch(renderers[i + RENDERER_AHEAD]);
            }
            if (i + TRANSFORM_AHEAD < count && renderers[i + TRANSFORM_AHEAD] != nullptr) {
                __builtin_prefetch(renderers[i + TRANSFORM_AHEAD]->GetTransform());
            }
            Renderer* r = renderers[i];
            if (r == nullptr) {
                continue;
            }
            if (!everyLayer) {
                const int layer = r->GetGameObject() != nullptr ? r->GetGameObject()->Layer() : 0;
                if (layer >= 0 && layer < 32 && ((mask >> layer) & 1u) == 0) {
                    continue;
                }
            }
            if (r->Submit(ctx)) {
                r->MarkSeen(s.renderedFrame);
            }
        }
        s.world.Flush(*s.device);
    }
}

void RenderSystem::FinishFrame()
{
    State& s = S();
    if (!s.device) {
        // Dropping the commands keeps the list from growing while there is no device to draw it.
        s.screen.Clear();
        return;
    }
    s.screen.Flush(*s.device);
    // Taken after the screen list is flushed, so it includes that layer, and before Present, after
    // which a window's back buffer can no longer be relied on.
    if (!s.screenshotPath.empty()) {
        const std::string path = std::move(s.screenshotPath);
        // A moved-from string has no guaranteed value; clearing it makes the request run once,
        // even if saving fails.
        s.screenshotPath.clear();
        try {
            s.device->SaveScreenshot(path);
            Core::Log::Info("Screenshot saved to " + path);
        } catch (const std::exception& e) {
            Core::Log::Error(e.what());
        }
    }
    s.device->Present();
    s.painter->Dissolves().EndFrame();
}

// Only the path is kept until FinishFrame: a second request before then replaces the first, and
// Stop discards it.
void RenderSystem::RequestScreenshot(std::string path) { S().screenshotPath = std::move(path); }

void RenderSystem::SaveScreenshot(const std::string& path)
{
    State& s = S();
    if (!s.device) {
        throw RenderError("cannot save a screenshot: rendering has not started");
    }
    // Commands still waiting in either list are drawn now so that the image includes them. Unlike
    // a requested screenshot, a failure here reaches the caller as an exception.
    s.world.Flush(*s.device);
    s.screen.Flush(*s.device);
    s.device->SaveScreenshot(path);
}

} // namespace Engine::Render
