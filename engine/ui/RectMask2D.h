#pragma once

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Insets.h"

namespace Engine::UI {

class RectTransform;

// Clips every graphic below it (its own included) to its rectangle shrunk by
// the padding; nested masks intersect. Clipped-away parts take no pointer hits.
class RectMask2D : public Core::Component {
public:
    const Insets& Padding() const { return padding; }
    void SetPadding(const Insets& value) { padding = value; }

    RectTransform* GetRectTransform() const;
    // The visible area in screen pixels (origin bottom-left); axis-aligned bounds
    // when the mask is rotated.
    Core::Rect ScreenClipRect() const;
    bool IsRaycastLocationValid(Core::Vector2 screenPoint) const;

private:
    Insets padding;
};

} // namespace Engine::UI
