/*
 * Keeps a rectangle placed relative to its parent through anchors, pivot, anchored position and
 * size delta. The setters change those inputs and then call Apply, which derives the size and
 * local position and passes size or pivot changes down to child rectangles. In the other
 * direction, OnTransformChanged and OnParentChanged work the inputs back out when the transform is
 * moved or re-parented with its world placement kept. The applying flag separates the two
 * directions, and version counts the changes.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"

#include <utility>

namespace Engine::UI {

using Core::Rect;
using Core::Vector2;
using Core::Vector3;

RectTransform::~RectTransform() = default;

RectTransform* RectTransform::Create(std::string name, Core::Transform* parent)
{
    Core::Scene* scene = parent ? parent->GetGameObject()->GetScene() : nullptr;
    Core::GameObject* object = Core::GameObject::CreateWith<RectTransform>(std::move(name), scene);
    auto* rect = static_cast<RectTransform*>(object->GetTransform());
    if (parent) {
        // Passing false keeps the local values, so the new rectangle takes its place from its
        // anchors under this parent.
        rect->SetParent(parent, false);
    }
    return rect;
}

void RectTransform::SetAnchorMin(Vector2 value)
{
    anchorMin = value;
    Apply();
}

void RectTransform::SetAnchorMax(Vector2 value)
{
    anchorMax = value;
    Apply();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max)
{
    anchorMin = min;
    anchorMax = max;
    Apply();
}

void RectTransform::SetPivot(Vector2 value)
{
    pivot = value;
    Apply();
}

void RectTransform::SetAnchoredPosition(Vector2 value)
{
    anchored = value;
    Apply();
}

Vector3 RectTransform::AnchoredPosition3D() const { return {anchored.x, anchored.y, LocalPosition().z}; }

void RectTransform::SetAnchoredPosition3D(Vector3 value)
{
    anchored = {value.x, value.y};
    const Vector3 lp = LocalPosition();
    if (lp.z != value.z) {
        // Apply carries z over unchanged, so depth is written here, with the flag up so that the
        // change callback ignores it.
        applying = true;
        SetLocalPosition({lp.x, lp.y, value.z});
        applying = false;
    }
    Apply();
}

void RectTransform::SetSizeDelta(Vector2 value)
{
    sizeDelta = value;
    Apply();
}

Vector2 RectTransform::OffsetMin() const
{
    return {anchored.x - sizeDelta.x * pivot.x, anchored.y - sizeDelta.y * pivot.y};
}

Vector2 RectTransform::OffsetMax() const
{
    return {anchored.x + sizeDelta.x * (1.0f - pivot.x), anchored.y + sizeDelta.y * (1.0f - pivot.y)};
}

void RectTransform::SetOffsetMin(Vector2 value)
{
    // Moves the lower left corner while the upper right stays put. With pivot 0.5, size delta 100
    // and anchored 0, setting x from -50 to -30 gives size delta 80 and anchored 10, so the other
    // offset is still 50.
    const Vector2 offset = value - OffsetMin();
    sizeDelta -= offset;
    anchored += Vector2{offset.x * (1.0f - pivot.x), offset.y * (1.0f - pivot.y)};
    Apply();
}

void RectTransform::SetOffsetMax(Vector2 value)
{
    const Vector2 offset = value - OffsetMax();
    sizeDelta += offset;
    anchored += Vector2{offset.x * pivot.x, offset.y * pivot.y};
    Apply();
}

Rect RectTransform::GetRect() const { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }

std::array<Vector3, 4> RectTransform::GetLocalCorners() const
{
    const Rect r = GetRect();
    return {Vector3{r.XMin(), r.YMin(), 0.0f}, Vector3{r.XMin(), r.YMax(), 0.0f}, Vector3{r.XMax(), r.YMax(), 0.0f},
            Vector3{r.XMax(), r.YMin(), 0.0f}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const
{
    std::array<Vector3, 4> corners = GetLocalCorners();
    for (Vector3& c : corners) {
        c = TransformPoint(c);
    }
    return corners;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float value)
{
    const Vector2 ps = ParentSize();
    if (axis == Axis::Horizontal) {
        // The anchors already supply part of the size. In a parent 400 wide with anchors 0.25 and
        // 0.75, asking for 300 leaves a delta of 100.
        sizeDelta.x = value - ps.x * (anchorMax.x - anchorMin.x);
    } else {
        sizeDelta.y = value - ps.y * (anchorMax.y - anchorMin.y);
    }
    Apply();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float value)
{
    const bool vertical = edge == Edge::Top || edge == Edge::Bottom;
    const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    // The references select one axis, so the other axis keeps its anchors and size.
    float& aMin = vertical ? anchorMin.y : anchorMin.x;
    float& aMax = vertical ? anchorMax.y : anchorMax.x;
    float& sd = vertical ? sizeDelta.y : sizeDelta.x;
    float& pos = vertical ? anchored.y : anchored.x;
    const float pv = vertical ? pivot.y : pivot.x;
    aMin = anchor;
    aMax = anchor;
    sd = value;
    // The position is that of the pivot, measured from the chosen edge. For the right edge with
    // inset 10, size 50 and pivot 0.5 it is -35, which puts the right side at -10.
    pos = fromEnd ? -inset - value * (1.0f - pv) : inset + value * pv;
    Apply();
}

void RectTransform::StretchToParent()
{
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    sizeDelta = {0.0f, 0.0f};
    anchored = {0.0f, 0.0f};
    Apply();
}

RectTransform* RectTransform::ParentRect() const { return dynamic_cast<RectTransform*>(Parent()); }

Vector2 RectTransform::ParentSize() const
{
    const RectTransform* p = ParentRect();
    // With no parent, or a parent that is a plain transform, the size is zero, so the size delta
    // alone sets the size.
    return p ? p->size : Vector2{};
}

Vector2 RectTransform::ParentMin() const
{
    const RectTransform* p = ParentRect();
    return p ? p->childSpace.Min() : Vector2{};
}

Vector2 RectTransform::AnchorReference() const
{
    const Vector2 ps = ParentSize();
    const Vector2 pm = ParentMin();
    // This is the point between the anchors at the pivot's fraction, in the parent's local space.
    // For a parent 200 wide starting at -100, anchors 0.25 and 0.75 with pivot 0 give -50.
    return {pm.x + ps.x * (anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x),
            pm.y + ps.y * (anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y)};
}

void RectTransform::Refresh() { Apply(); }

void RectTransform::Apply()
{
    const Vector2 ps = ParentSize();
    const Vector2 newSize{ps.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
                          ps.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
    const Vector2 ref = AnchorReference();
    const Vector3 lp = LocalPosition();
    const Vector3 local{ref.x + anchored.x, ref.y + anchored.y, lp.z};
    bool changed = false;
    if (local != lp) {
        applying = true;
        SetLocalPosition(local);
        applying = false;
        changed = true;
    }
    knownLocal = local;
    // Size and childSpace must both be stored before the children are applied, because they read
    // them through ParentSize and ParentMin.
    size = newSize;
    const Rect space{-pivot.x * newSize.x, -pivot.y * newSize.y, newSize.x, newSize.y};
    // A plain move leaves childSpace equal, so the children are skipped; their local positions are
    // relative to this rectangle anyway.
    if (space != childSpace) {
        childSpace = space;
        changed = true;
        // Children hang off this rectangle: stretched ones resize, pinned ones follow.
        for (Core::Transform* child : Children()) {
            if (auto* rect = dynamic_cast<RectTransform*>(child)) {
                rect->Apply();
            }
        }
    }
    if (changed) {
        ++version;
    }
}

void RectTransform::OnTransformChanged()
{
    if (applying) {
        return;
    }
    // Someone placed the transform directly: the anchored position follows it.
    const Vector3 lp = LocalPosition();
    // Changes that leave x and y alone, such as a new depth, do not touch the anchored position.
    if (lp.x != knownLocal.x || lp.y != knownLocal.y) {
        const Vector2 ref = AnchorReference();
        anchored = {lp.x - ref.x, lp.y - ref.y};
        ++version;
    }
    knownLocal = lp;
}

void RectTransform::OnParentChanged(bool worldPositionStays)
{
    const Vector3 lp = LocalPosition();
    // Asked, not guessed from the local position: under a parent that stands
    // where the old one did, the local position does not change at all.
    if (worldPositionStays) {
        // Re-parented keeping its world placement: keep the on-screen rectangle
        // (size and place) and re-express it against the new parent.
        const Vector2 ps = ParentSize();
        // The cached size still dates from the old parent, since Apply has not run yet. A width of
        // 100 stretched across a new parent 300 wide needs a delta of -200.
        sizeDelta = {size.x - ps.x * (anchorMax.x - anchorMin.x), size.y - ps.y * (anchorMax.y - anchorMin.y)};
        const Vector2 ref = AnchorReference();
        anchored = {lp.x - ref.x, lp.y - ref.y};
        knownLocal = lp;
    }
    // Otherwise the local values were kept: the anchored layout carries over.
    ++version;
    Apply();
}

} // namespace Engine::UI
