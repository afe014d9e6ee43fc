/*
 * Gives typed access to the UI input actions, so callers use accessors instead of looking names up
 * in the asset. Construction fills the pointers once; afterwards enabling goes to the map, and
 * receiver changes go to the callback list, which was built from the same pointers. The class
 * deletes nothing it points to.
 */
#pragma once

#include "engine/input/InputAction.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionMap.h"
#include "game/input/CallbackReceiverList.h"
#include "game/input/IUIActions.h"

namespace Fernhollow::Input {

// The "UI" map of the action asset and its actions.
class UIActions {
public:
    static constexpr const char* MAP_NAME = "UI";

    // Throws std::out_of_range when the map or one of its actions is missing.
    explicit UIActions(Engine::Input::InputActionAsset& asset);
    // Deleting the copies also suppresses the implicit moves, so share this object by reference or
    // pointer.
    UIActions(const UIActions&) = delete;
    UIActions& operator=(const UIActions&) = delete;

    // These accessors don't return null, since the constructor throws before an object with a
    // missing action can exist.
    Engine::Input::InputAction* Navigate() const { return navigate; }
    Engine::Input::InputAction* Submit() const { return submit; }
    Engine::Input::InputAction* Cancel() const { return cancel; }
    Engine::Input::InputAction* Point() const { return point; }
    Engine::Input::InputAction* Click() const { return click; }
    Engine::Input::InputAction* ScrollWheel() const { return scrollWheel; }
    Engine::Input::InputAction* MiddleClick() const { return middleClick; }
    Engine::Input::InputAction* RightClick() const { return rightClick; }
    Engine::Input::InputAction* TrackedDevicePosition() const { return trackedDevicePosition; }
    Engine::Input::InputAction* TrackedDeviceOrientation() const { return trackedDeviceOrientation; }
    Engine::Input::InputAction* Settings() const { return settings; }
    Engine::Input::InputAction* Back() const { return back; }

    Engine::Input::InputActionMap* Get() const { return map; }
    // The enabled state lives in the map and no copy is kept here, so a change made through Get()
    // shows in Enabled() too.
    void Enable() { map->Enable(); }
    void Disable() { map->Disable(); }
    bool Enabled() const { return map->Enabled(); }

    void AddCallbacks(IUIActions* receiver) { callbacks.Add(receiver); }
    void RemoveCallbacks(IUIActions* receiver) { callbacks.Remove(receiver); }
    void SetCallbacks(IUIActions* receiver) { callbacks.Set(receiver); }
    const CallbackReceiverList<IUIActions>& Callbacks() const { return callbacks; }

private:
    // Members initialize in declaration order: map must stay above the actions looked up through
    // it, and callbacks below the actions whose pointers it takes.
    Engine::Input::InputActionMap* map;
    Engine::Input::InputAction* navigate;
    Engine::Input::InputAction* submit;
    Engine::Input::InputAction* cancel;
    Engine::Input::InputAction* point;
    Engine::Input::InputAction* click;
    Engine::Input::InputAction* scrollWheel;
    Engine::Input::InputAction* middleClick;
    Engine::Input::InputAction* rightClick;
    Engine::Input::InputAction* trackedDevicePosition;
    Engine::Input::InputAction* trackedDeviceOrientation;
    Engine::Input::InputAction* settings;
    Engine::Input::InputAction* back;
    CallbackReceiverList<IUIActions> callbacks;
};

} // namespace Fernhollow::Input
