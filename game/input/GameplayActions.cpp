/*
 * Finds the map and its action, throwing if either is missing, and routes it to OnMovement.
 */
#include "game/input/GameplayActions.h"

namespace Fernhollow::Input {

GameplayActions::GameplayActions(Engine::Input::InputActionAsset& asset)
    : map(asset.FindActionMap(MAP_NAME, true)), movement(map->FindAction("Movement", true)),
      callbacks({{movement, &IGameplayActions::OnMovement}})
{}

} // namespace Fernhollow::Input
