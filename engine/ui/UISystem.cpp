/*
 * Registers canvas layout and canvas drawing as frame hooks and carries out the drawing. One
 * shared state holds the hook ids, the draw list and the count of drawn graphics; Render passes
 * the list to a DrawContext, lets each visible graphic draw through it, and flushes it once after
 * the last canvas.
 */
#include "engine/ui/UISystem.h"

#include "engine/core/FrameHooks.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/DrawContext.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace Engine::UI {

namespace {

struct State {
    Core::FrameHookId updateHook = 0;
    Core::FrameHookId renderHook = 0;
    Render::DrawList list;
    std::uint32_t drawn = 0;
};

// Never destroyed: canvases may go away during static destruction.
State& S()
{
    static State* state = new State;
    return *state;
}

} // namespace

void UISystem::EnsureHooks()
{
    State& s = S();
    // An id of 0 means not installed, so repeated calls add no second hook, and RemoveHooks writes
    // 0 back so that a later call can install again.
    if (s.updateHook == 0) {
        s.updateHook = Core::FrameHooks::Add(
            Core::FramePhase::Input, [] { UpdateCanvases(); }, UPDATE_ORDER);
    }
    if (s.renderHook == 0) {
        s.renderHook = Core::FrameHooks::Add(
            Core::FramePhase::Render, [] { Render(); }, RENDER_ORDER);
    }
}

void UISystem::RemoveHooks()
{
    State& s = S();
    Core::FrameHooks::Remove(s.updateHook);
    Core::FrameHooks::Remove(s.renderHook);
    s.updateHook = 0;
    s.renderHook = 0;
}

void UISystem::UpdateCanvases() { Canvas::ForceUpdateCanvases(); }

void UISystem::Render()
{
    State& s = S();
    // Reset before the device check, so LastDrawnGraphics gives 0 after a frame that could not
    // draw.
    s.drawn = 0;
    Render::RenderDevice* device = Render::RenderSystem::Device();
    if (!device || !device->CanDraw()) {
        return;
    }
    DrawContext context(*device, s.list, Screen::Height());
    for (Canvas* canvas : Canvas::DrawOrder()) {
        CanvasWalker::Walk(*canvas, [&](Graphic& g, const CanvasWalker::State& state) {
            const RectTransform* rect = g.GetRectTransform();
            // Fully transparent graphics and those with an empty clip are neither drawn nor
            // counted. A null clip does not count as empty.
            if (!rect || state.alpha <= 0.0f ||
                (state.clip && (state.clip->width <= 0.0f || state.clip->height <= 0.0f))) {
                return;
            }
            // Begin has to come before Draw: it gives the context this graphic's rectangle,
            // canvas, alpha and clip in place of the previous one's.
            context.Begin(*rect, *canvas, state.alpha, state.clip);
            g.Draw(context);
            ++s.drawn;
        });
    }
    s.list.Flush(*device);
}

std::uint32_t UISystem::LastDrawnGraphics() { return S().drawn; }

} // namespace Engine::UI
