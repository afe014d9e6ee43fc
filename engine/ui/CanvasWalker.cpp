/*
 * Walks the transform tree under a canvas and hands each enabled graphic to the visitor along with
 * its combined alpha, raycast flag and clip. Walk seeds the state from the groups above the
 * canvas, then Visit folds in each object's own groups and masks before it visits the graphics and
 * descends.
 */
#include "engine/ui/CanvasWalker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"

#include <algorithm>

namespace Engine::UI {

namespace {

std::optional<Core::Rect> Intersect(const std::optional<Core::Rect>& a, const Core::Rect& b)
{
    if (!a) {
        return b;
    }
    const float xmin = std::max(a->XMin(), b.XMin());
    const float ymin = std::max(a->YMin(), b.YMin());
    const float xmax = std::min(a->XMax(), b.XMax());
    const float ymax = std::min(a->YMax(), b.YMax());
    // Rectangles that do not overlap give an empty one instead of a negative size: 0..10 and
    // 20..30 become 20..20. An empty clip hides everything, while no clip means unmasked.
    return Core::Rect::MinMax(xmin, ymin, std::max(xmin, xmax), std::max(ymin, ymax));
}

} // namespace

void CanvasWalker::Walk(Canvas& canvas, const Visitor& visit)
{
    Core::GameObject* object = canvas.GetGameObject();
    if (!object || !object->ActiveInHierarchy()) {
        return;
    }
    // A canvas that sorts on its own still fades and gates with the groups above it.
    State state;
    // Starts at the parent because Visit applies the canvas object's own groups; counting them
    // here too would turn alpha 0.5 into 0.25.
    if (const Core::GameObject* parent = object->ParentObject()) {
        state.alpha = CanvasGroup::AlphaFor(parent);
        state.blocksRaycasts = CanvasGroup::BlocksRaycastsFor(parent);
    }
    Visit(*object->GetTransform(), state, true, visit);
}

// The state is passed by value, so what one child adds does not reach its siblings.
void CanvasWalker::Visit(Core::Transform& node, State state, bool isStart, const Visitor& visit)
{
    Core::GameObject* object = node.GetGameObject();
    if (!object->ActiveInHierarchy()) {
        return;
    }
    // The starting canvas is exempt, or one that overrides the sorting would skip itself.
    if (!isStart) {
        if (const Canvas* nested = object->GetComponent<Canvas>();
            nested && nested->IsActiveAndEnabled() && nested->OverrideSorting()) {
            return;
        }
    }
    // Drawing and raycasting add no components and move nothing, so no copies.
    const std::vector<std::shared_ptr<Core::Component>>& components = object->Components();
    // Groups, masks and graphics take separate passes, so a group or mask affects its object's
    // graphics even when it comes later in component order.
    for (const auto& c : components) {
        if (const auto* group = dynamic_cast<const CanvasGroup*>(c.get()); group && group->IsActiveAndEnabled()) {
            if (group->IgnoreParentGroups()) {
                // Replaces what was gathered from above instead of combining with it.
                state.alpha = group->Alpha();
                state.blocksRaycasts = group->BlocksRaycasts();
            } else {
                state.alpha *= group->Alpha();
                state.blocksRaycasts = state.blocksRaycasts && group->BlocksRaycasts();
            }
        }
    }
    for (const auto& c : components) {
        if (const auto* mask = dynamic_cast<const RectMask2D*>(c.get()); mask && mask->IsActiveAndEnabled()) {
            state.clip = Intersect(state.clip, mask->ScreenClipRect());
        }
    }
    for (const auto& c : components) {
        if (auto* graphic = dynamic_cast<Graphic*>(c.get()); graphic && graphic->IsActiveAndEnabled()) {
            visit(*graphic, state);
        }
    }
    for (Core::Transform* child : node.Children()) {
        Visit(*child, state, false, visit);
    }
}

} // namespace Engine::UI
