/*
 * Holds up to three input subscriptions, each as the manager it was made with plus a token.
 * Subscribing first drops the old handler of that kind, then looks up the current input manager;
 * with none, the hook stays empty. Unsubscribing reaches the manager only if it is still the
 * current one, and clears the hook in either case.
 */
#include "game/ui/menu/WindowInputHooks.h"

#include "engine/input/InputAction.h"
#include "game/core/GameController.h"
#include "game/input/InputAsset.h"

namespace Fernhollow::Menu {

namespace {

// Only the manager a hook was made with may take it back: tokens of a newer
// service would name somebody else's handler.
Input::IInputManager* Live(Input::IInputManager* manager)
{
    // Only addresses are compared, so a stored pointer to a manager that has gone is not
    // dereferenced here.
    return manager && GameController::InputManager() == manager ? manager : nullptr;
}

} // namespace

Engine::Input::InputAction* WindowInputHooks::Find(Input::IInputManager* manager, Action action)
{
    Input::InputAsset* asset = manager ? manager->InputAsset() : nullptr;
    if (!asset) {
        return nullptr;
    }
    return action == Action::Back ? asset->UI().Back() : asset->UI().Settings();
}

void WindowInputHooks::SubscribeInputChanged(InputChanged handler)
{
    // Done before the manager check, so a failed subscription leaves no older handler behind.
    UnsubscribeInputChanged();
    Input::IInputManager* manager = GameController::InputManager();
    if (!manager) {
        return;
    }
    inputChanged.manager = manager;
    inputChanged.token = manager->AddOnInputChanged(std::move(handler));
}

void WindowInputHooks::UnsubscribeInputChanged()
{
    if (inputChanged.token != 0) {
        if (Input::IInputManager* manager = Live(inputChanged.manager)) {
            manager->RemoveOnInputChanged(inputChanged.token);
        }
    }
    inputChanged = {};
}

void WindowInputHooks::Subscribe(Hook& hook, Action action, std::function<void()> handler)
{
    Unsubscribe(hook, action);
    Input::IInputManager* manager = GameController::InputManager();
    Engine::Input::InputAction* inputAction = Find(manager, action);
    if (!inputAction) {
        return;
    }
    hook.manager = manager;
    // The wrapper drops the callback context, which window handlers do not take. The handler must
    // be callable.
    hook.token = inputAction->Performed().Subscribe(
        [handler = std::move(handler)](const Engine::Input::InputAction::CallbackContext&) { handler(); });
}

void WindowInputHooks::Unsubscribe(Hook& hook, Action action)
{
    if (hook.token != 0) {
        // Live gives null for a replaced manager and Find passes that on, so the stale token is
        // just forgotten.
        if (Engine::Input::InputAction* inputAction = Find(Live(hook.manager), action)) {
            inputAction->Performed().Unsubscribe(hook.token);
        }
    }
    // The zero token turns a second unsubscribe into a no-op and makes the matching Subscribed
    // query return false.
    hook = {};
}

void WindowInputHooks::SubscribeBack(std::function<void()> handler) { Subscribe(back, Action::Back, std::move(handler)); }
void WindowInputHooks::UnsubscribeBack() { Unsubscribe(back, Action::Back); }

void WindowInputHooks::SubscribeSettings(std::function<void()> handler)
{
    Subscribe(settings, Action::Settings, std::move(handler));
}
void WindowInputHooks::UnsubscribeSettings() { Unsubscribe(settings, Action::Settings); }

void WindowInputHooks::UnsubscribeAll()
{
    UnsubscribeInputChanged();
    UnsubscribeBack();
    UnsubscribeSettings();
}

} // namespace Fernhollow::Menu
