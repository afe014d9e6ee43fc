/*
 * Keeps a number within a range and mirrors it in the anchors of a fill and a handle. Pointer and
 * move input is rounded to the step by Snap and then passes, like values from code, through Set,
 * which clamps, stores, redraws and notifies. A press on the track starts a drag that later drag
 * events continue.
 */
#include "engine/ui/Slider.h"

#include "engine/ui/AxisEventData.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

void Slider::SetValue(float v) { Set(v, true); }

void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::SetRange(float min, float max)
{
    // Reversed arguments are swapped, because std::clamp in Set needs minValue <= maxValue. The
    // event fires only if the new range changes the value.
    minValue = std::min(min, max);
    maxValue = std::max(min, max);
    Set(value, true);
}

float Slider::NormalizedValue() const
{
    const float span = maxValue - minValue;
    // An empty range gives 0 instead of dividing by zero.
    return span > 0.0f ? (value - minValue) / span : 0.0f;
}

void Slider::SetTrackRect(RectTransform* rect)
{
    trackRect = rect ? rect->SelfRef<RectTransform>() : Core::Ref<RectTransform>();
}

RectTransform* Slider::TrackRect() const
{
    RectTransform* track = trackRect.Get();
    return track ? track : dynamic_cast<RectTransform*>(GetTransform());
}

void Slider::SetFillRect(RectTransform* rect)
{
    fillRect = rect ? rect->SelfRef<RectTransform>() : Core::Ref<RectTransform>();
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect)
{
    handleRect = rect ? rect->SelfRef<RectTransform>() : Core::Ref<RectTransform>();
    UpdateVisuals();
}

float Slider::Snap(float v) const
{
    if (step <= 0.0f) {
        return v;
    }
    // The grid starts at minValue, not at zero. With a range of 0 to 1 and step 0.25, 0.6 gives
    // round(2.4) = 2 and so 0.5. The result can pass the top (step 0.35 turns 1 into 1.05), so
    // callers hand it to Set for clamping.
    return minValue + std::round((v - minValue) / step) * step;
}

void Slider::Set(float v, bool notify)
{
    // Steps added up drift; the ends are exact.
    const float clamped = std::clamp(v, minValue, maxValue);
    // A thousandth of the step, but at least 1e-6. With step 0.1 it is 0.0001, so 0.99995 becomes
    // exactly 1.
    const float tolerance = std::max(step, 1e-3f) * 1e-3f;
    const float snapped = std::fabs(clamped - minValue) < tolerance ? minValue
        : std::fabs(clamped - maxValue) < tolerance                 ? maxValue
                                                                    : clamped;
    if (snapped == value) {
        // Redraws even when the value is unchanged, since SetRange may have moved its relative
        // position.
        UpdateVisuals();
        return;
    }
    value = snapped;
    UpdateVisuals();
    if (notify) {
        onValueChanged.Invoke(value);
    }
}

void Slider::UpdateVisuals()
{
    const float t = NormalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        // The fill stretches from the left edge to t: a value of 2.5 in 0 to 10 covers the first
        // quarter.
        fill->SetAnchors({0.0f, 0.0f}, {t, 1.0f});
    }
    if (RectTransform* handle = handleRect.Get()) {
        handle->SetAnchors({t, 0.5f}, {t, 0.5f});
    }
}

bool Slider::TrackPosition(const PointerEventData& eventData, float& t) const
{
    const RectTransform* track = TrackRect();
    if (!track) {
        return false;
    }
    const Canvas* canvas = Canvas::Of(GetGameObject());
    Core::Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*track, eventData.position,
                                                                  canvas ? canvas->EventCamera() : nullptr, local)) {
        return false;
    }
    const Core::Rect r = track->GetRect();
    if (r.width <= 0.0f) {
        return false;
    }
    // Not clamped, so OnPointerDown can tell how far outside the press was. With the track's left
    // at -100 and width 200, local x 50 gives 0.75.
    t = (local.x - r.x) / r.width;
    return true;
}

void Slider::SetFromPointer(const PointerEventData& eventData)
{
    float t = 0.0f;
    if (TrackPosition(eventData, t)) {
        Set(Snap(minValue + std::clamp(t, 0.0f, 1.0f) * (maxValue - minValue)), true);
    }
}

void Slider::OnPointerDown(PointerEventData& eventData)
{
    Selectable::OnPointerDown(eventData);
    // Cleared on each press, so one that misses the track cannot continue an earlier drag.
    draggingTrack = false;
    if (!IsActiveAndEnabled() || !IsInteractable() || eventData.button != PointerEventData::InputButton::Left) {
        return;
    }
    // A little past either end still counts, so 0 and the top are easy to hit.
    constexpr float END_SLACK = 0.06f;
    float t = 0.0f;
    if (TrackPosition(eventData, t) && t >= -END_SLACK && t <= 1.0f + END_SLACK) {
        draggingTrack = true;
        SetFromPointer(eventData);
    }
}

void Slider::OnDrag(PointerEventData& eventData)
{
    // The slack is not checked again: once started, a drag may leave the track, and the value
    // holds at the nearer end.
    if (draggingTrack && IsActiveAndEnabled() && IsInteractable() &&
        eventData.button == PointerEventData::InputButton::Left) {
        SetFromPointer(eventData);
    }
}

// The value follows the finger from the first pixel.
void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void Slider::OnMove(AxisEventData& eventData)
{
    if (!IsActiveAndEnabled() || !IsInteractable()) {
        Selectable::OnMove(eventData);
        return;
    }
    // Without a step, each move changes the value by a tenth of the range.
    const float by = step > 0.0f ? step : (maxValue - minValue) / 10.0f;
    switch (eventData.moveDir) {
    case MoveDirection::Left:
        Set(Snap(value - by), true);
        // Used even at the end of the range, so left and right do not move the selection away
        // while the slider is interactable.
        eventData.Use();
        break;
    case MoveDirection::Right:
        Set(Snap(value + by), true);
        eventData.Use();
        break;
    default:
        Selectable::OnMove(eventData);
        break;
    }
}

} // namespace Engine::UI
