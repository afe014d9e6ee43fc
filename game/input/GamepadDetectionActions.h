/*
 * Gives typed access to one action map: the lookups happen once in the constructor, and later
 * calls go straight to the stored pointers. Receivers are kept in a CallbackReceiverList, so
 * registering one does not enable the map; Enable is a separate call.
 */
#pragma once

#include "engine/input/InputAction.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionMap.h"
#include "game/input/CallbackReceiverList.h"
#include "game/input/IGamepadDetectionActions.h"

namespace Fernhollow::Input {

// The "GamepadDetection" map: one button action that any gamepad control fires.
class GamepadDetectionActions {
public:
    static constexpr const char* MAP_NAME = "GamepadDetection";

    // Throws std::out_of_range when the map or its action is missing.
    explicit GamepadDetectionActions(Engine::Input::InputActionAsset& asset);
    GamepadDetectionActions(const GamepadDetectionActions&) = delete;
    GamepadDetectionActions& operator=(const GamepadDetectionActions&) = delete;

    Engine::Input::InputAction* Detection() const { return detection; }

    Engine::Input::InputActionMap* Get() const { return map; }
    void Enable() { map->Enable(); }
    void Disable() { map->Disable(); }
    bool Enabled() const { return map->Enabled(); }

    void AddCallbacks(IGamepadDetectionActions* receiver) { callbacks.Add(receiver); }
    void RemoveCallbacks(IGamepadDetectionActions* receiver) { callbacks.Remove(receiver); }
    void SetCallbacks(IGamepadDetectionActions* receiver) { callbacks.Set(receiver); }
    const CallbackReceiverList<IGamepadDetectionActions>& Callbacks() const { return callbacks; }

private:
    // Members are initialised in this order, and the constructor needs it: detection is looked up
    // in map, and callbacks stores detection. The asset's actions must outlive this object,
    // because the list unsubscribes from them on destruction.
    Engine::Input::InputActionMap* map;
    Engine::Input::InputAction* detection;
    CallbackReceiverList<IGamepadDetectionActions> callbacks;
};

} // namespace Fernhollow::Input
