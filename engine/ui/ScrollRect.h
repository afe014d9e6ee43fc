#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IInitializePotentialDragHandler.h"
#include "engine/ui/IScrollHandler.h"

namespace Engine::UI {

class RectTransform;

// Moves a content rectangle (a child of the viewport) behind a viewport: the
// wheel moves it by scroll sensitivity per notch, a drag moves it with the
// pointer. Elastic movement lets it overshoot and springs it back, clamped
// movement stops it at the edges, unrestricted never stops it. Normalised
// positions are 0..1 of the part of the content that does not fit: 0 shows
// the left or bottom end, 1 the right or top end. Everything runs on real
// time, so lists keep scrolling while the game is paused.
class ScrollRect : public Core::Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* Content() const { return content.Get(); }
    void SetContent(RectTransform* rect);
    // The visible area; this object's own rectangle when not set.
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* rect);

    bool Horizontal() const { return horizontal; }
    void SetHorizontal(bool value) { horizontal = value; }
    bool Vertical() const { return vertical; }
    void SetVertical(bool value) { vertical = value; }
    MovementType GetMovementType() const { return movementType; }
    void SetMovementType(MovementType value) { movementType = value; }
    // Seconds the elastic spring takes to settle, roughly.
    float Elasticity() const { return elasticity; }
    void SetElasticity(float value) { elasticity = value; }
    bool Inertia() const { return inertia; }
    void SetInertia(bool value) { inertia = value; }
    // Fraction of the speed kept after one second of coasting.
    float DecelerationRate() const { return decelerationRate; }
    void SetDecelerationRate(float value) { decelerationRate = value; }
    // Canvas units per wheel notch.
    float ScrollSensitivity() const { return scrollSensitivity; }
    void SetScrollSensitivity(float value) { scrollSensitivity = value; }

    Core::Vector2 Velocity() const { return velocity; }
    void SetVelocity(Core::Vector2 value) { velocity = value; }
    void StopMovement() { velocity = {}; }

    Core::Vector2 NormalizedPosition();
    void SetNormalizedPosition(Core::Vector2 value);
    float HorizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float value);
    float VerticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float value);

    // Raised with the normalised position after the content or view moved.
    Core::Event<Core::Vector2>& OnValueChanged() { return onValueChanged; }
    bool IsDragging() const { return dragging; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    // Content and view bounds in the viewport's local space.
    void UpdateBounds();
    Core::Vector2 CalculateOffset(Core::Vector2 delta) const;
    void SetContentAnchoredPosition(Core::Vector2 position);

private:
    void SetNormalized(float value, int axis);
    void UpdatePrevious();
    bool ScreenToViewLocal(Core::Vector2 screen, Core::Vector2& local) const;

    Core::Ref<RectTransform> content;
    Core::Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 20.0f;

    Core::Vector2 velocity{};
    bool dragging = false;
    Core::Vector2 pointerStartLocal{};
    Core::Vector2 contentStartPosition{};
    Core::Rect viewBounds;
    Core::Rect contentBounds;
    Core::Rect prevViewBounds;
    Core::Rect prevContentBounds;
    Core::Vector2 prevPosition{};
    bool hasPrevious = false;
    Core::Event<Core::Vector2> onValueChanged;
};

} // namespace Engine::UI
