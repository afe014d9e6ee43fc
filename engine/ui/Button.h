#pragma once

#include "engine/core/Event.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/ISubmitHandler.h"
#include "engine/ui/Selectable.h"

#include <functional>

namespace Engine::UI {

// A selectable that is clicked by a pointer (press and release on it) or by
// submit while selected. Nothing happens while it is not interactable.
//
// Every click of every button (and toggle) first calls the click hook the
// game installs, then the button's own handlers; the game plays its click
// sound there. Invoking OnClick() directly is a plain call and skips the hook.
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    using ClickHook = std::function<void(Selectable& source)>;

    Core::Event<>& OnClick() { return onClick; }

    static void SetClickHook(ClickHook hook);
    static void RunClickHook(Selectable& source);

    // A click as the pointer or submit gives it: the hook, then the handlers.
    void Press();

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

private:
    Core::Event<> onClick;
};

} // namespace Engine::UI
