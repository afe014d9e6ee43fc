/*
 * Keeps a window's input subscriptions as tokens, where 0 means not subscribed, beside the manager
 * and action they came from. Subscribing first drops the earlier handler and then stays
 * unsubscribed if there is no input manager or action. Unsubscribing uses a stored pointer just
 * after matching it with the live one, and clears the record either way. A static holder, shared
 * by all instances, filters the action handlers when they fire.
 */
#include "game/ui/WindowInputHooks.h"

#include "engine/input/InputAction.h"
#include "game/input/IInputManager.h"
#include "game/input/InputAsset.h"
#include "game/run/GameController.h"

namespace Fernhollow::UI {

WindowInputHooks::~WindowInputHooks()
{
    UnsubscribeAll();
    ReleaseActions();
}

void WindowInputHooks::HoldActions() { holder = this; }

void WindowInputHooks::ReleaseActions()
{
    // If A holds and then B does, a release by A must leave B's hold alone. This is one pointer
    // and not a stack, so A does not get the hold back when B releases.
    if (holder == this) {
        holder = nullptr;
    }
}

void WindowInputHooks::SubscribeInputChanged(InputChanged handler)
{
    UnsubscribeInputChanged();
    Input::IInputManager* manager = GameController::InputManager();
    if (!manager) {
        return;
    }
    changedManager = manager;
    changedToken = manager->AddOnInputChanged(std::move(handler));
}

void WindowInputHooks::UnsubscribeInputChanged()
{
    if (changedToken != 0 && changedManager && GameController::InputManager() == changedManager) {
        changedManager->RemoveOnInputChanged(changedToken);
    }
    changedToken = 0;
    changedManager = nullptr;
}

Engine::Input::InputAction* WindowInputHooks::FindAction(UIAction action)
{
    Input::IInputManager* manager = GameController::InputManager();
    Input::InputAsset* asset = manager ? manager->InputAsset() : nullptr;
    if (!asset) {
        return nullptr;
    }
    return action == UIAction::Back ? asset->UI().Back() : asset->UI().Settings();
}

void WindowInputHooks::SubscribePerformed(UIAction action, std::function<void()> handler)
{
    UnsubscribePerformed(action);
    Engine::Input::InputAction* input = FindAction(action);
    if (!input) {
        return;
    }
    ActionHook& hook = Hook(action);
    hook.manager = GameController::InputManager();
    hook.action = input;
    // Only compared, never followed: the subscription goes with this object.
    const WindowInputHooks* self = this;
    hook.token = input->Performed().Subscribe(
        [self, handler = std::move(handler)](const Engine::Input::InputAction::CallbackContext&) {
            // Tested when the action fires, so a hold taken after this subscription still blocks
            // it and a release lets it through again without resubscribing.
            if (holder == nullptr || holder == self) {
                handler();
            }
        });
}

void WindowInputHooks::UnsubscribePerformed(UIAction action)
{
    ActionHook& hook = Hook(action);
    // Comparing the manager alone would not notice a manager that now returns a different action,
    // so the action is looked up again and must match too.
    if (hook.token != 0 && hook.manager && GameController::InputManager() == hook.manager &&
        FindAction(action) == hook.action) {
        hook.action->Performed().Unsubscribe(hook.token);
    }
    hook = ActionHook{};
}

bool WindowInputHooks::IsPerformedSubscribed(UIAction action) const { return Hook(action).token != 0; }

void WindowInputHooks::UnsubscribeAll()
{
    UnsubscribeInputChanged();
    UnsubscribePerformed(UIAction::Back);
    UnsubscribePerformed(UIAction::Settings);
}

} // namespace Fernhollow::UI
