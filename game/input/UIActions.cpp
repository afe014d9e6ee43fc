/*
 * Looks up the interface's input actions by name in one asset's action map and pairs each with the
 * IUIActions method that handles it.
 */
#include "game/input/UIActions.h"

namespace Fernhollow::Input {

// Members are initialised in the order the class declares them, not the order written here: `map`
// has to come before the actions, and the actions before `callbacks`, which copies their values. A
// new action needs both its lookup and its pair in `callbacks`; with the lookup alone, the table
// would not lead to its handler.
UIActions::UIActions(Engine::Input::InputActionAsset& asset)
    : map(asset.FindActionMap(MAP_NAME, true)), navigate(map->FindAction("Navigate", true)),
      submit(map->FindAction("Submit", true)), cancel(map->FindAction("Cancel", true)),
      point(map->FindAction("Point", true)), click(map->FindAction("Click", true)),
      scrollWheel(map->FindAction("ScrollWheel", true)), middleClick(map->FindAction("MiddleClick", true)),
      rightClick(map->FindAction("RightClick", true)),
      trackedDevicePosition(map->FindAction("TrackedDevicePosition", true)),
      trackedDeviceOrientation(map->FindAction("TrackedDeviceOrientation", true)),
      settings(map->FindAction("Settings", true)), back(map->FindAction("Back", true)),
      callbacks({
          {navigate, &IUIActions::OnNavigate},
          {submit, &IUIActions::OnSubmit},
          {cancel, &IUIActions::OnCancel},
          {point, &IUIActions::OnPoint},
          {click, &IUIActions::OnClick},
          {scrollWheel, &IUIActions::OnScrollWheel},
          {middleClick, &IUIActions::OnMiddleClick},
          {rightClick, &IUIActions::OnRightClick},
          {trackedDevicePosition, &IUIActions::OnTrackedDevicePosition},
          {trackedDeviceOrientation, &IUIActions::OnTrackedDeviceOrientation},
          {settings, &IUIActions::OnSettings},
          {back, &IUIActions::OnBack},
      })
{}

} // namespace Fernhollow::Input
