/*
 * Finds the map and its action, throwing if either is missing, and routes the action to
 * OnDetection.
 */
#include "game/input/GamepadDetectionActions.h"

namespace Fernhollow::Input {

GamepadDetectionActions::GamepadDetectionActions(Engine::Input::InputActionAsset& asset)
    : map(asset.FindActionMap(MAP_NAME, true)), detection(map->FindAction("Detection", true)),
      callbacks({{detection, &IGamepadDetectionActions::OnDetection}})
{}

} // namespace Fernhollow::Input
