/*
 * Fits a rectangle to its parent by comparing the parent's size with the last fitted one after
 * each frame's updates, and laying it out again only on a difference.
 */
#include "game/ui/menu/ReferenceWidthFit.h"

#include "engine/ui/RectTransform.h"

namespace Fernhollow::Menu {

using Engine::Core::Vector2;

void ReferenceWidthFit::LateUpdate()
{
    const auto* rect = dynamic_cast<Engine::UI::RectTransform*>(GetTransform());
    const Engine::UI::RectTransform* parent = rect != nullptr ? rect->ParentRect() : nullptr;
    if (parent != nullptr && (parent->GetRect().width != fittedTo.x || parent->GetRect().height != fittedTo.y)) {
        Apply();
    }
}

void ReferenceWidthFit::Apply()
{
    auto* rect = dynamic_cast<Engine::UI::RectTransform*>(GetTransform());
    const Engine::UI::RectTransform* parent = rect != nullptr ? rect->ParentRect() : nullptr;
    if (parent == nullptr) {
        return;
    }
    const float width = parent->GetRect().width;
    const float height = parent->GetRect().height;
    // Stored before the early return, so a wide or empty parent is not fitted again every frame.
    fittedTo = {width, height};
    if (width >= referenceWidth || width <= 0.0f || height <= 0.0f) {
        scale = 1.0f;
        rect->SetLocalScale({1.0f, 1.0f, 1.0f});
        rect->StretchToParent();
        return;
    }
    // A 1440x1080 parent with reference 1920 gives scale 0.75 and size 1920x1440, which is drawn
    // as 1440x1080.
    scale = width / referenceWidth;
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    rect->SetSizeDelta({referenceWidth, height / scale});
    rect->SetLocalScale({scale, scale, 1.0f});
}

} // namespace Fernhollow::Menu
