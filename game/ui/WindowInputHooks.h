#pragma once

#include "engine/core/Event.h"
#include "game/input/InputType.h"

#include <functional>

namespace Engine::Input {
class InputAction;
}
namespace Fernhollow::Input {
class IInputManager;
}

namespace Fernhollow::UI {

// What an open window listens to: the input manager's mode switches and the
// UI/Back or UI/Settings action. Each subscription is made at most once and
// taken back only from the manager it was made with, so a window closed after
// the input service went away leaves nothing behind.
class WindowInputHooks {
public:
    enum class UIAction { Back, Settings };
    using InputChanged = std::function<void(Input::InputType previous, Input::InputType current)>;

    WindowInputHooks() = default;
    ~WindowInputHooks();
    WindowInputHooks(const WindowInputHooks&) = delete;
    WindowInputHooks& operator=(const WindowInputHooks&) = delete;

    // Replaces an earlier handler.
    void SubscribeInputChanged(InputChanged handler);
    void UnsubscribeInputChanged();
    bool IsInputChangedSubscribed() const { return changedToken != 0; }

    // Runs the handler when the action is performed; replaces an earlier one.
    void SubscribePerformed(UIAction action, std::function<void()> handler);
    void UnsubscribePerformed(UIAction action);
    bool IsPerformedSubscribed(UIAction action) const;

    void UnsubscribeAll();

    // A window that must be answered before anything behind it (the privacy
    // prompt) holds the UI actions: while it does, only its own Back and
    // Settings handlers run, so Escape or start cannot open a window behind
    // it. The latest holder wins; releasing (or destroying) it frees them.
    void HoldActions();
    void ReleaseActions();
    bool HoldsActions() const { return holder == this; }
    static bool ActionsHeld() { return holder != nullptr; }

    // The UI map's action of the live input manager, or none.
    static Engine::Input::InputAction* FindAction(UIAction action);

private:
    struct ActionHook {
        Input::IInputManager* manager = nullptr;
        Engine::Input::InputAction* action = nullptr;
        Engine::Core::EventToken token = 0;
    };
    ActionHook& Hook(UIAction action) { return action == UIAction::Back ? back : settings; }
    const ActionHook& Hook(UIAction action) const { return action == UIAction::Back ? back : settings; }

    static inline const WindowInputHooks* holder = nullptr;

    Input::IInputManager* changedManager = nullptr;
    Engine::Core::EventToken changedToken = 0;
    ActionHook back;
    ActionHook settings;
};

} // namespace Fernhollow::UI
