#pragma once

#include "engine/core/Event.h"
#include "game/input/IInputManager.h"

#include <functional>

namespace Engine::Input {
class InputAction;
}

namespace Fernhollow::Menu {

// The input subscriptions a window holds while it is open: the input
// manager's mode change and the UI/Back and UI/Settings actions. Each
// subscription replaces the previous one of its kind; unsubscribing is safe
// at any time, also after the input service has gone.
class WindowInputHooks {
public:
    using InputChanged = Input::IInputManager::InputChangedHandler;

    void SubscribeInputChanged(InputChanged handler);
    void UnsubscribeInputChanged();
    void SubscribeBack(std::function<void()> handler);
    void UnsubscribeBack();
    void SubscribeSettings(std::function<void()> handler);
    void UnsubscribeSettings();
    void UnsubscribeAll();

    bool BackSubscribed() const { return back.token != 0; }
    bool SettingsSubscribed() const { return settings.token != 0; }
    bool InputChangedSubscribed() const { return inputChanged.token != 0; }

private:
    struct Hook {
        Input::IInputManager* manager = nullptr;
        Engine::Core::EventToken token = 0;
    };
    enum class Action { Back, Settings };

    static Engine::Input::InputAction* Find(Input::IInputManager* manager, Action action);
    void Subscribe(Hook& hook, Action action, std::function<void()> handler);
    void Unsubscribe(Hook& hook, Action action);

    Hook inputChanged;
    Hook back;
    Hook settings;
};

} // namespace Fernhollow::Menu
