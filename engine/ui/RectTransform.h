#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <array>
#include <cstdint>
#include <string>

namespace Engine::UI {

// A transform with a rectangle placed relative to its parent rectangle.
//
// Anchors (0..1 of the parent rectangle) say where the rectangle hangs: equal
// anchors pin a point, spread anchors stretch with the parent. The pivot
// (0..1 of the own rectangle) is the point the transform's position sits on.
// The anchored position is the pivot's offset from the anchor reference point;
// the size delta is what the rectangle adds to the anchors' span.
//
// The anchored position, anchors, pivot and size delta are the stored truth;
// the local position follows from them and the parent's rectangle, and is
// kept up to date eagerly so world-space queries need no layout pass. Setting
// the local position directly moves the anchored position along.
class RectTransform : public Core::Transform {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform() = default;
    ~RectTransform() override;

    // A new active UI object in `parent`'s scene (the active one when null),
    // placed under `parent` with its own layout values kept.
    static RectTransform* Create(std::string name, Core::Transform* parent = nullptr);

    Core::Vector2 AnchorMin() const { return anchorMin; }
    void SetAnchorMin(Core::Vector2 value);
    Core::Vector2 AnchorMax() const { return anchorMax; }
    void SetAnchorMax(Core::Vector2 value);
    void SetAnchors(Core::Vector2 min, Core::Vector2 max);
    Core::Vector2 Pivot() const { return pivot; }
    void SetPivot(Core::Vector2 value);

    Core::Vector2 AnchoredPosition() const { return anchored; }
    void SetAnchoredPosition(Core::Vector2 value);
    Core::Vector3 AnchoredPosition3D() const;
    void SetAnchoredPosition3D(Core::Vector3 value);
    Core::Vector2 SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(Core::Vector2 value);

    // Lower-left and upper-right corners relative to the anchors.
    Core::Vector2 OffsetMin() const;
    void SetOffsetMin(Core::Vector2 value);
    Core::Vector2 OffsetMax() const;
    void SetOffsetMax(Core::Vector2 value);

    // The rectangle in this transform's local space (origin at the pivot).
    Core::Rect GetRect() const;
    // Bottom-left, top-left, top-right, bottom-right.
    std::array<Core::Vector3, 4> GetLocalCorners() const;
    std::array<Core::Vector3, 4> GetWorldCorners() const;

    // Sets the size along one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Pins the rectangle to one edge of the parent at `inset` from it, `size` long.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Anchors 0..1 and zero offsets: fill the parent exactly.
    void StretchToParent();

    // The parent as a rectangle transform, or null.
    RectTransform* ParentRect() const;
    // Changes whenever this rectangle's size or placement in its parent changed.
    std::uint64_t Version() const { return version; }

    // Re-derives the rectangle and local position from the parent (done
    // automatically; exposed for the canvas, which drives root rectangles).
    void Refresh();

protected:
    void OnTransformChanged() override;
    void OnParentChanged(bool worldPositionStays) override;

private:
    Core::Vector2 ParentSize() const;
    Core::Vector2 ParentMin() const;
    Core::Vector2 AnchorReference() const;
    void Apply();

    Core::Vector2 anchorMin{0.5f, 0.5f};
    Core::Vector2 anchorMax{0.5f, 0.5f};
    Core::Vector2 pivot{0.5f, 0.5f};
    Core::Vector2 anchored{};
    Core::Vector2 sizeDelta{100.0f, 100.0f};

    // Derived state.
    Core::Vector2 size{100.0f, 100.0f};
    Core::Rect childSpace{-50.0f, -50.0f, 100.0f, 100.0f};
    Core::Vector3 knownLocal{};
    bool applying = false;
    std::uint64_t version = 1;
};

} // namespace Engine::UI
