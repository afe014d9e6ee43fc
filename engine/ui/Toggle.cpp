/*
 * Holds an on/off value and keeps it in step with a fading graphic, an optional group and a change
 * event. Clicks and submits go through Flip to Set, where the group may refuse the change or
 * switch other toggles off. A toggle is registered with its group only while active, so group
 * rules apply only then.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ToggleGroup.h"

namespace Engine::UI {

Toggle::~Toggle()
{
    if (group) {
        group->Unregister(this);
    }
}

void Toggle::SetIsOn(bool value) { Set(value, true); }

void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

void Toggle::Set(bool value, bool notify)
{
    if (isOn == value) {
        return;
    }
    if (group && IsActiveAndEnabled()) {
        // If A is the only toggle on and is clicked, no other is on, so the call returns before
        // the value, graphic or event changes.
        if (!value && !group->AllowSwitchOff() && !group->AnyTogglesOnExcept(this)) {
            // The one toggle on in a group that must keep one stays on.
            return;
        }
    }
    isOn = value;
    if (group && isOn && IsActiveAndEnabled()) {
        // Runs after isOn is set and before this toggle's own event, so the others report off
        // before this one reports on.
        group->NotifyToggleOn(this, notify);
    }
    ShowGraphic(false);
    if (notify) {
        onValueChanged.Invoke(isOn);
    }
}

void Toggle::SetGraphic(Graphic* value)
{
    graphic = value ? value->SelfRef<Graphic>() : Core::Ref<Graphic>();
    ShowGraphic(true);
}

void Toggle::SetGroup(ToggleGroup* value)
{
    if (group == value) {
        return;
    }
    if (group) {
        group->Unregister(this);
    }
    group = value;
    // An inactive toggle only stores the group; OnEnable registers it later. One that joins while
    // on wins over the toggle that was on.
    if (group && IsActiveAndEnabled()) {
        group->Register(this);
        if (isOn) {
            group->NotifyToggleOn(this, true);
        }
    }
}

void Toggle::ShowGraphic(bool instant)
{
    if (Graphic* g = graphic.Get()) {
        g->CrossFadeAlpha(isOn ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
    }
}

void Toggle::Flip()
{
    if (!IsActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    // The hook runs before the value changes, and also when the group then refuses the change.
    Button::RunClickHook(*this);
    SetIsOn(!isOn);
}

void Toggle::OnPointerClick(PointerEventData& e)
{
    if (e.button == PointerEventData::InputButton::Left) {
        Flip();
    }
}

void Toggle::OnSubmit(BaseEventData&) { Flip(); }

void Toggle::OnEnable()
{
    Selectable::OnEnable();
    if (group) {
        group->Register(this);
        if (isOn) {
            group->NotifyToggleOn(this, true);
        }
    }
    ShowGraphic(true);
}

void Toggle::OnDisable()
{
    if (group) {
        // The value and the group pointer are kept, so OnEnable can register again and, if still
        // on, switch the others off.
        group->Unregister(this);
    }
    Selectable::OnDisable();
}

} // namespace Engine::UI
