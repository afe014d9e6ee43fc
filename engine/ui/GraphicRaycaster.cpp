/*
 * Collects graphics under a screen point by walking the canvases in draw order, then reverses the
 * list so that the front entry is the topmost hit. EventSystem takes only that front entry as its
 * pointer target.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/Graphic.h"

#include <algorithm>

namespace Engine::UI {

std::vector<RaycastResult> GraphicRaycaster::RaycastAll(Core::Vector2 p)
{
    std::vector<RaycastResult> hits;
    for (Canvas* canvas : Canvas::DrawOrder()) {
        // A nested canvas is skipped when its root does not receive events, even if it does
        // itself.
        if (!canvas->ReceivesEvents() || !canvas->RootCanvas()->ReceivesEvents()) {
            continue;
        }
        const Render::Camera* camera = canvas->EventCamera();
        int depth = 0;
        CanvasWalker::Walk(*canvas, [&](Graphic& g, const CanvasWalker::State& state) {
            // Counted before the filters, so depth is the graphic's position in the walk, not
            // among the hits.
            ++depth;
            if (!g.RaycastTarget() || !state.blocksRaycasts) {
                return;
            }
            // Edges count as inside; without a clip there is no limit.
            if (state.clip &&
                !(p.x >= state.clip->XMin() && p.x <= state.clip->XMax() && p.y >= state.clip->YMin() &&
                  p.y <= state.clip->YMax())) {
                return;
            }
            if (!g.Raycast(p, camera)) {
                return;
            }
            RaycastResult r;
            r.gameObject = g.GetGameObject()->SelfRef();
            r.graphic = g.SelfRef<Graphic>();
            r.canvas = canvas->SelfRef<Canvas>();
            r.sortingOrder = canvas->SortingOrder();
            r.depth = depth;
            r.screenPosition = p;
            r.worldPosition = canvas->ScreenToWorldPoint(p);
            hits.push_back(std::move(r));
        });
    }
    // Collected bottom first: the last drawn is the topmost.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

} // namespace Engine::UI
