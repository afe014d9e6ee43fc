/*
 * Scrolls a content rectangle within a viewport by changing its anchored position. Drag, wheel and
 * normalized-position calls move it straight away, while LateUpdate adds glide and spring-back and
 * reports changes to listeners. UpdateBounds measures both rectangles in the viewport's local
 * space, and CalculateOffset reads those stored bounds, so they must be fresh before it is called.
 * Velocity is shared by dragging, which measures it, and LateUpdate, which spends it. A snapshot
 * of the last position and bounds tells LateUpdate whether anything changed.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

using Core::Rect;
using Core::Vector2;

namespace {

// Canvas units from rest at which an elastic spring-back snaps into place.
constexpr float SETTLE_DISTANCE = 0.05f;

// Axis 0 is x and any other value is y, so one body can serve both directions. This one returns a
// reference so callers can write through it.
float& Axis(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float AxisOf(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
float MinOf(const Rect& r, int axis) { return axis == 0 ? r.XMin() : r.YMin(); }
float SizeOf(const Rect& r, int axis) { return axis == 0 ? r.width : r.height; }

// How far an overshoot shows: grows ever slower as it is pulled further.
float RubberDelta(float overStretching, float viewSize)
{
    if (viewSize <= 0.0f) {
        return 0.0f;
    }
    const float sign = overStretching < 0.0f ? -1.0f : 1.0f;
    // The result approaches viewSize but does not reach it. In a view of 100, a pull of 100 shows
    // as about 35 and a pull of 1000 as about 85.
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize * sign;
}

// A critically damped spring towards target (the usual game-maths smoothing).
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt)
{
    // Keeps the division below finite when the smoothing time is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * e;
    float result = target + (change + temp) * e;
    // Never overshoot the target.
    if ((target - current > 0.0f) == (result > target)) {
        // The test covers both directions: rising, an overshoot is a result above the target;
        // falling, it is one at or below it.
        result = target;
        // The result now equals the target, so this leaves the speed at zero. It needs dt above
        // zero, which LateUpdate checks before calling.
        speed = (result - target) / dt;
    }
    return result;
}

} // namespace

void ScrollRect::SetContent(RectTransform* rect)
{
    content = rect ? rect->SelfRef<RectTransform>() : Core::Ref<RectTransform>();
    // The old snapshot describes other content, so the next LateUpdate takes a new one without
    // notifying listeners.
    hasPrevious = false;
}

RectTransform* ScrollRect::Viewport() const
{
    if (RectTransform* v = viewport.Get()) {
        return v;
    }
    // Without an explicit viewport the object's own rectangle serves; the result is null if its
    // transform is not a RectTransform.
    return dynamic_cast<RectTransform*>(GetTransform());
}

void ScrollRect::SetViewport(RectTransform* rect)
{
    viewport = rect ? rect->SelfRef<RectTransform>() : Core::Ref<RectTransform>();
    hasPrevious = false;
}

void ScrollRect::UpdateBounds()
{
    RectTransform* view = Viewport();
    RectTransform* c = content.Get();
    viewBounds = view ? view->GetRect() : Rect{};
    if (!view || !c) {
        contentBounds = {};
        return;
    }
    float xmin = 1e30f, ymin = 1e30f, xmax = -1e30f, ymax = -1e30f;
    for (const Core::Vector3& corner : c->GetWorldCorners()) {
        // Going through world space takes the content's scale and rotation into account; the
        // extremes of the four corners give an axis-aligned box in view space.
        const Core::Vector3 p = view->InverseTransformPoint(corner);
        xmin = std::min(xmin, p.x);
        ymin = std::min(ymin, p.y);
        xmax = std::max(xmax, p.x);
        ymax = std::max(ymax, p.y);
    }
    // Content smaller than the view counts as view-sized, placed by its pivot,
    // so a short list rests where its pivot says instead of wobbling.
    Vector2 size{xmax - xmin, ymax - ymin};
    Vector2 centre{(xmin + xmax) * 0.5f, (ymin + ymax) * 0.5f};
    const Vector2 pivot = c->Pivot();
    const Vector2 excess{viewBounds.width - size.x, viewBounds.height - size.y};
    if (excess.x > 0.0f) {
        centre.x -= excess.x * (pivot.x - 0.5f);
        size.x = viewBounds.width;
    }
    if (excess.y > 0.0f) {
        // Shifting the centre keeps the pivot side in place while the box grows. For content 40
        // high in a view of 100 with pivot 1, the centre drops by 30 and the top edge stays where
        // it was.
        centre.y -= excess.y * (pivot.y - 0.5f);
        size.y = viewBounds.height;
    }
    contentBounds = {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const
{
    // The result is the correction that closes a gap between content and view edges after a move
    // by delta, or zero if there is none. With a view from 0 to 100, content from 5 to 305 gives
    // -5, and content from -220 to 80 gives 20. As UpdateBounds makes the content at least
    // view-sized, a gap beyond the tolerance opens on one side at a time.
    Vector2 offset{};
    if (movementType == MovementType::Unrestricted) {
        return offset;
    }
    if (horizontal) {
        const float minOffset = viewBounds.XMin() - (contentBounds.XMin() + delta.x);
        const float maxOffset = viewBounds.XMax() - (contentBounds.XMax() + delta.x);
        if (minOffset < -0.001f) {
            offset.x = minOffset;
        } else if (maxOffset > 0.001f) {
            offset.x = maxOffset;
        }
    }
    if (vertical) {
        const float minOffset = viewBounds.YMin() - (contentBounds.YMin() + delta.y);
        const float maxOffset = viewBounds.YMax() - (contentBounds.YMax() + delta.y);
        if (maxOffset > 0.001f) {
            offset.y = maxOffset;
        } else if (minOffset < -0.001f) {
            offset.y = minOffset;
        }
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position)
{
    RectTransform* c = content.Get();
    if (!c) {
        return;
    }
    const Vector2 current = c->AnchoredPosition();
    // A direction that is switched off keeps its present value, whatever the caller computed for
    // it.
    if (!horizontal) {
        position.x = current.x;
    }
    if (!vertical) {
        position.y = current.y;
    }
    if (position != current) {
        c->SetAnchoredPosition(position);
        // The stored bounds must follow the move, as later offset and change checks read them.
        UpdateBounds();
    }
}

Vector2 ScrollRect::NormalizedPosition() { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }

void ScrollRect::SetNormalizedPosition(Vector2 value)
{
    // Each call measures again, so the second axis works from the position the first one left.
    SetNormalized(value.x, 0);
    SetNormalized(value.y, 1);
}

float ScrollRect::HorizontalNormalizedPosition()
{
    UpdateBounds();
    const float hidden = contentBounds.width - viewBounds.width;
    if (hidden <= 0.001f) {
        // With nothing hidden there is no range to divide by, so the answer is just one end or the
        // other.
        return viewBounds.XMin() > contentBounds.XMin() ? 1.0f : 0.0f;
    }
    // With a view from 0 to 100 and content from -50 to 250, 200 is hidden and the result is 50 /
    // 200 = 0.25. It can leave the 0 to 1 range while the content is pulled past an edge.
    return (viewBounds.XMin() - contentBounds.XMin()) / hidden;
}

float ScrollRect::VerticalNormalizedPosition()
{
    UpdateBounds();
    const float hidden = contentBounds.height - viewBounds.height;
    if (hidden <= 0.001f) {
        return viewBounds.YMin() > contentBounds.YMin() ? 1.0f : 0.0f;
    }
    // Zero means the bottom edges line up and one means the top edges do.
    return (viewBounds.YMin() - contentBounds.YMin()) / hidden;
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetNormalized(value, 0); }

void ScrollRect::SetVerticalNormalizedPosition(float value) { SetNormalized(value, 1); }

void ScrollRect::SetNormalized(float value, int axis)
{
    RectTransform* c = content.Get();
    if (!c) {
        return;
    }
    UpdateBounds();
    const float hidden = SizeOf(contentBounds, axis) - SizeOf(viewBounds, axis);
    // The inverse of the getters: value 0.25 with 200 hidden puts the content's lower edge 50
    // below the view's. The value is not clamped here.
    const float wantedMin = MinOf(viewBounds, axis) - value * hidden;
    Vector2 position = c->AnchoredPosition();
    const float moved = wantedMin - MinOf(contentBounds, axis);
    if (std::fabs(moved) > 0.01f) {
        Axis(position, axis) += moved;
        // Set directly rather than through SetContentAnchoredPosition, so it also moves an axis
        // that is switched off for scrolling.
        c->SetAnchoredPosition(position);
        // Otherwise a glide in progress would carry the content away from the requested place.
        Axis(velocity, axis) = 0.0f;
        UpdateBounds();
    }
}

bool ScrollRect::ScreenToViewLocal(Vector2 screen, Vector2& local) const
{
    const RectTransform* view = Viewport();
    if (!view) {
        return false;
    }
    const Canvas* canvas = Canvas::Of(GetGameObject());
    return RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, screen,
                                                                    canvas ? canvas->EventCamera() : nullptr, local);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e)
{
    if (e.button == PointerEventData::InputButton::Left) {
        // Stops a glide without waiting for a drag to begin.
        velocity = {};
    }
}

void ScrollRect::OnBeginDrag(PointerEventData& e)
{
    if (e.button != PointerEventData::InputButton::Left || !IsActiveAndEnabled() || !content) {
        return;
    }
    UpdateBounds();
    // From where the press went down, so the content stays under the finger
    // through the drag threshold too.
    if (!ScreenToViewLocal(e.pressPosition, pointerStartLocal)) {
        // The dragging flag stays false, so OnDrag ignores the rest of this gesture.
        return;
    }
    // OnDrag measures from this position and the pointer start together, so both must be recorded
    // for the same gesture.
    contentStartPosition = content->AnchoredPosition();
    dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e)
{
    if (!dragging || e.button != PointerEventData::InputButton::Left || !IsActiveAndEnabled() || !content) {
        return;
    }
    Vector2 local;
    if (!ScreenToViewLocal(e.position, local)) {
        return;
    }
    UpdateBounds();
    // Worked out from the start of the drag rather than step by step, so rounding does not build
    // up and pulling back retraces the same path.
    Vector2 position = contentStartPosition + (local - pointerStartLocal);
    // The bounds describe the content where it is now, so the proposed position is passed as a
    // difference from that.
    const Vector2 offset = CalculateOffset(position - content->AnchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0.0f) {
            // The offset has already put the content back at the edge; this returns a damped share
            // of the overshoot. Pulled 40 too far right in a view of 100, the offset is -40 and
            // the content shows about 18 past the edge.
            position.x -= RubberDelta(offset.x, viewBounds.width);
        }
        if (offset.y != 0.0f) {
            position.y -= RubberDelta(offset.y, viewBounds.height);
        }
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e)
{
    if (e.button == PointerEventData::InputButton::Left) {
        dragging = false;
    }
}

void ScrollRect::OnScroll(PointerEventData& e)
{
    if (!IsActiveAndEnabled() || !content) {
        return;
    }
    UpdateBounds();
    // A wheel turned away from the user shows what lies above: the content goes down.
    Vector2 delta = -e.scrollDelta;
    if (vertical && !horizontal) {
        // With one direction enabled, the stronger wheel axis drives it, so a sideways wheel still
        // scrolls a vertical list: a delta of (3, -1) becomes (0, 3).
        if (std::fabs(delta.x) > std::fabs(delta.y)) {
            delta.y = delta.x;
        }
        delta.x = 0.0f;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) {
            delta.x = delta.y;
        }
        delta.y = 0.0f;
    }
    Vector2 position = content->AnchoredPosition() + delta * scrollSensitivity;
    // Only clamped movement is corrected at once; an elastic overshoot is left for LateUpdate to
    // spring back.
    if (movementType == MovementType::Clamped) {
        position += CalculateOffset(position - content->AnchoredPosition());
    }
    SetContentAnchoredPosition(position);
    e.Use();
}

void ScrollRect::OnEnable()
{
    hasPrevious = false;
    velocity = {};
}

void ScrollRect::OnDisable()
{
    // A drag cut short by disabling must not stay marked, or LateUpdate would hold back glide and
    // spring-back after the object is enabled again.
    dragging = false;
    velocity = {};
}

void ScrollRect::LateUpdate()
{
    RectTransform* c = content.Get();
    if (!c) {
        return;
    }
    UpdateBounds();
    // Unscaled time keeps scrolling independent of the game's time scale.
    const float dt = Time::Clock::UnscaledDeltaTime();
    const Vector2 offset = CalculateOffset({});
    if (dt > 0.0f) {
        // During a drag OnDrag sets the position, so glide and spring must not compete with it.
        if (!dragging && (offset != Vector2{} || velocity != Vector2{})) {
            Vector2 position = c->AnchoredPosition();
            for (int axis = 0; axis < 2; ++axis) {
                if (movementType == MovementType::Elastic && AxisOf(offset, axis) != 0.0f) {
                    const float from = AxisOf(position, axis);
                    if (std::fabs(AxisOf(offset, axis)) < SETTLE_DISTANCE) {
                        // Close enough to be invisible: settle exactly.
                        Axis(position, axis) = from + AxisOf(offset, axis);
                        Axis(velocity, axis) = 0.0f;
                        continue;
                    }
                    float speed = AxisOf(velocity, axis);
                    Axis(position, axis) = SmoothDamp(from, from + AxisOf(offset, axis), speed, elasticity, dt);
                    Axis(velocity, axis) = speed;
                } else if (inertia) {
                    float& v = Axis(velocity, axis);
                    // The rate is the share of speed left after one second, whatever the frame
                    // rate. At 0.25, half a second leaves half the speed.
                    v *= std::pow(decelerationRate, dt);
                    // Decay alone only creeps towards zero, so speeds under one unit per second
                    // are cut off.
                    if (std::fabs(v) < 1.0f) {
                        v = 0.0f;
                    }
                    Axis(position, axis) += v * dt;
                } else {
                    Axis(velocity, axis) = 0.0f;
                }
            }
            if (movementType == MovementType::Clamped) {
                // Glide may have run past an edge in this step, so the new position is corrected
                // before it is applied.
                position += CalculateOffset(position - c->AnchoredPosition());
            }
            SetContentAnchoredPosition(position);
        }
        if (dragging && inertia && hasPrevious) {
            const Vector2 measured = (c->AnchoredPosition() - prevPosition) / dt;
            // Blending evens out jerky samples: a frame of 0.02 seconds moves the velocity 20
            // percent towards the measured one. The result becomes the glide speed on release.
            velocity = Vector2::Lerp(velocity, measured, std::min(1.0f, dt * 10.0f));
        }
    }
    if (!hasPrevious || viewBounds != prevViewBounds || contentBounds != prevContentBounds ||
        c->AnchoredPosition() != prevPosition) {
        // Read before UpdatePrevious sets the flag, so the first snapshot passes silently.
        const bool notify = hasPrevious;
        // Taken before listeners run, so if one of them moves the content, the next LateUpdate
        // sees that as a new change.
        UpdatePrevious();
        if (notify) {
            onValueChanged.Invoke(NormalizedPosition());
        }
    }
}

void ScrollRect::UpdatePrevious()
{
    if (RectTransform* c = content.Get()) {
        prevPosition = c->AnchoredPosition();
    }
    prevViewBounds = viewBounds;
    prevContentBounds = contentBounds;
    hasPrevious = true;
}

} // namespace Engine::UI
