#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IInitializePotentialDragHandler.h"
#include "engine/ui/Selectable.h"

namespace Engine::UI {

class RectTransform;

// A value between a minimum and a maximum, laid out left to right. A press on
// the track or a drag begun there sets the value under the pointer (a press
// elsewhere on the slider, on its label say, only selects it); while it is
// selected, left and right step it (up and down navigate as usual). The fill
// rectangle grows from the track's left edge to the value and the handle
// stands at it (both by their anchors, inside the track).
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    float Value() const { return value; }
    // Clamped into the range; raises OnValueChanged when the value changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    Core::Event<float>& OnValueChanged() { return onValueChanged; }

    float MinValue() const { return minValue; }
    float MaxValue() const { return maxValue; }
    void SetRange(float min, float max);
    // What one left or right move adds or takes; pointer values snap to it too.
    float Step() const { return step; }
    void SetStep(float value) { step = value; }
    // 0..1 along the range.
    float NormalizedValue() const;

    // The rectangle the pointer is measured against (the slider's own unless set).
    void SetTrackRect(RectTransform* rect);
    RectTransform* TrackRect() const;
    void SetFillRect(RectTransform* rect);
    void SetHandleRect(RectTransform* rect);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnMove(AxisEventData& eventData) override;

    // Left and right belong to the value.
    Selectable* FindSelectableOnLeft() const override { return nullptr; }
    Selectable* FindSelectableOnRight() const override { return nullptr; }

private:
    void Set(float v, bool notify);
    // The pointer's place along the track, 0..1 (beyond the ends when outside).
    bool TrackPosition(const PointerEventData& eventData, float& t) const;
    void SetFromPointer(const PointerEventData& eventData);
    float Snap(float v) const;
    void UpdateVisuals();

    float value = 0.0f;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float step = 0.1f;
    bool draggingTrack = false;
    Core::Ref<RectTransform> trackRect;
    Core::Ref<RectTransform> fillRect;
    Core::Ref<RectTransform> handleRect;
    Core::Event<float> onValueChanged;
};

} // namespace Engine::UI
