/*
 * Wraps the movement map so that callers need no name lookups. Movement can be read from the
 * action directly or received through callbacks; the two are independent, and adding a receiver
 * leaves the map's enabled state unchanged.
 */
#pragma once

#include "engine/input/InputAction.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionMap.h"
#include "game/input/CallbackReceiverList.h"
#include "game/input/IGameplayActions.h"

namespace Fernhollow::Input {

// The "Gameplay" map of the action asset: the character's movement.
class GameplayActions {
public:
    static constexpr const char* MAP_NAME = "Gameplay";

    // Throws std::out_of_range when the map or its action is missing.
    explicit GameplayActions(Engine::Input::InputActionAsset& asset);
    GameplayActions(const GameplayActions&) = delete;
    GameplayActions& operator=(const GameplayActions&) = delete;

    Engine::Input::InputAction* Movement() const { return movement; }

    Engine::Input::InputActionMap* Get() const { return map; }
    void Enable() { map->Enable(); }
    void Disable() { map->Disable(); }
    bool Enabled() const { return map->Enabled(); }

    void AddCallbacks(IGameplayActions* receiver) { callbacks.Add(receiver); }
    void RemoveCallbacks(IGameplayActions* receiver) { callbacks.Remove(receiver); }
    void SetCallbacks(IGameplayActions* receiver) { callbacks.Set(receiver); }
    const CallbackReceiverList<IGameplayActions>& Callbacks() const { return callbacks; }

private:
    // Keep this order: movement is looked up through map, and callbacks is built from movement.
    // The action must stay alive until callbacks is destroyed, since any receiver left is
    // unsubscribed then.
    Engine::Input::InputActionMap* map;
    Engine::Input::InputAction* movement;
    CallbackReceiverList<IGameplayActions> callbacks;
};

} // namespace Fernhollow::Input
