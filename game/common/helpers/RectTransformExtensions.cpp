/*
 * Changes one coordinate of a UI rectangle's anchored position or size delta and leaves the other
 * as it was. The graphic overloads find the rectangle through RectOf and pass it to the rectangle
 * overloads, which do the work.
 */
#include "game/common/helpers/RectTransformExtensions.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <stdexcept>

namespace Fernhollow::Extensions {

using Engine::UI::Graphic;
using Engine::UI::RectTransform;

namespace {

// Gives the graphic overloads a reference they can use without a null check, throwing
// std::logic_error when there is no rectangle. The message uses "?" when the graphic has no game
// object either.
RectTransform& RectOf(Graphic& graphic)
{
    RectTransform* rect = graphic.GetRectTransform();
    if (!rect) {
        // A graphic always lives on a UI object; anything else is a wiring fault.
        throw std::logic_error("graphic on '" +
                               (graphic.GetGameObject() ? graphic.GetGameObject()->Name() : std::string("?")) +
                               "' has no rectangle");
    }
    return *rect;
}

} // namespace

RectTransform& RectTransformExtensions::SetAnchoredPositionX(RectTransform& rect, float x)
{
    // The pair is read, changed and written back whole: with (3, 7) and x = 5 the rectangle gets
    // (5, 7).
    auto p = rect.AnchoredPosition();
    p.x = x;
    rect.SetAnchoredPosition(p);
    return rect;
}

RectTransform& RectTransformExtensions::SetAnchoredPositionY(RectTransform& rect, float y)
{
    auto p = rect.AnchoredPosition();
    p.y = y;
    rect.SetAnchoredPosition(p);
    return rect;
}

RectTransform& RectTransformExtensions::SetAnchoredPositionX(Graphic& graphic, float x)
{
    return SetAnchoredPositionX(RectOf(graphic), x);
}

RectTransform& RectTransformExtensions::SetAnchoredPositionY(Graphic& graphic, float y)
{
    return SetAnchoredPositionY(RectOf(graphic), y);
}

RectTransform& RectTransformExtensions::SetSizeDeltaX(RectTransform& rect, float x)
{
    auto s = rect.SizeDelta();
    s.x = x;
    rect.SetSizeDelta(s);
    return rect;
}

RectTransform& RectTransformExtensions::SetSizeDeltaY(RectTransform& rect, float y)
{
    auto s = rect.SizeDelta();
    s.y = y;
    rect.SetSizeDelta(s);
    return rect;
}

// Unlike the position setters, this returns the graphic, so a chained call continues on the
// graphic and not on its rectangle.
Graphic& RectTransformExtensions::SetSizeDeltaX(Graphic& graphic, float x)
{
    SetSizeDeltaX(RectOf(graphic), x);
    return graphic;
}

Graphic& RectTransformExtensions::SetSizeDeltaY(Graphic& graphic, float y)
{
    SetSizeDeltaY(RectOf(graphic), y);
    return graphic;
}

} // namespace Fernhollow::Extensions
