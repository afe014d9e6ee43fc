/*
 * Sends left clicks and submits down one press path, which runs the shared click hook and then the
 * button's own handlers.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"

namespace Engine::UI {

namespace {

Button::ClickHook& Hook()
{
    // Never deleted, so the hook can still be reached while other statics are destroyed at exit.
    static auto* hook = new Button::ClickHook;
    return *hook;
}

} // namespace

void Button::SetClickHook(ClickHook hook) { Hook() = std::move(hook); }

void Button::RunClickHook(Selectable& source)
{
    if (Hook()) {
        // Calls a copy, so a hook that installs another hook does not destroy the function that is
        // running.
        const ClickHook hook = Hook();
        hook(source);
    }
}

void Button::Press()
{
    if (!IsActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    RunClickHook(*this);
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& e)
{
    if (e.button != PointerEventData::InputButton::Left) {
        return;
    }
    Press();
}

void Button::OnSubmit(BaseEventData&)
{
    Press();
    // The handlers may have switched it off or away.
    if (IsActiveAndEnabled() && IsInteractable()) {
        FlashState(SelectionState::Pressed, Colors().fadeDuration);
    }
}

} // namespace Engine::UI
