#pragma once

#include "engine/input/InputActionMap.h"
#include "engine/input/InputControlScheme.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Input {

class InputDevice;

// Action maps and control schemes, built from a JSON document:
//
// { "name": "Input Asset", "version": 1,
//   "controlSchemes": [ { "name": "Keyboard", "bindingGroup": "Keyboard",
//       "devices": [ { "path": "<Keyboard>" }, { "path": "<Mouse>", "optional": false, "or": false } ] } ],
//   "maps": [ { "name": "Gameplay", "actions": [
//       { "name": "Movement", "type": "value",            // button | value | passThrough
//         "controlType": "Vector2",                        // Any (default) | Button | Axis | Integer | Vector2 |
//         Vector3 | Quaternion "initialStateCheck": true,                       // default: true for value actions
//         "processors": [ "normalizeVector2", { "name": "scale", "factor": 2 } ],
//         "bindings": [
//           "<Gamepad>/leftStick",                         // a path alone, or
//           { "path": "<Gamepad>/rightStick", "groups": [ "Gamepad" ], "processors": [] },
//           { "composite": "2DVector", "name": "WASD", "mode": "digitalNormalized", "groups": [ "Keyboard" ],
//             "parts": { "up": "<Keyboard>/w", "down": [ "<Keyboard>/s", { "path": "<Keyboard>/downArrow" } ],
//                        "left": "<Keyboard>/a", "right": "<Keyboard>/d" } } ] } ] } ] }
//
// Parts without groups take the composite's. Every field is checked: an unknown
// field, a wrong type, an unknown action type, processor, composite, layout or
// control, a control type that does not fit the action, a duplicate name or a
// group no scheme declares is a Core::LoadError naming the file and the entry.
class InputActionAsset {
public:
    static std::unique_ptr<InputActionAsset> FromJson(std::string_view text, const std::string& sourceName);
    static std::unique_ptr<InputActionAsset> LoadFromFile(const std::filesystem::path& path);

    explicit InputActionAsset(std::string name);
    ~InputActionAsset();
    InputActionAsset(const InputActionAsset&) = delete;
    InputActionAsset& operator=(const InputActionAsset&) = delete;

    const std::string& Name() const { return name; }
    const std::vector<InputActionMap*>& ActionMaps() const { return mapList; }
    InputActionMap* FindActionMap(std::string_view mapName, bool throwIfNotFound = false) const;
    // "Map/Action", or an action name searched in every map.
    InputAction* FindAction(std::string_view actionNameOrPath, bool throwIfNotFound = false) const;
    bool Contains(const InputAction& action) const;
    std::vector<InputAction*> Actions() const;

    const std::vector<InputControlScheme>& ControlSchemes() const { return schemes; }
    // -1 if absent.
    int FindControlSchemeIndex(std::string_view schemeName) const;
    const InputControlScheme* FindControlScheme(std::string_view schemeName) const;

    void Enable();
    void Disable();
    bool Enabled() const;

    // Only bindings that match the mask are live (none set: all are).
    const std::optional<InputBinding>& BindingMask() const { return bindingMask; }
    void SetBindingMask(std::optional<InputBinding> mask);
    // Only these devices feed the asset (none set: every device).
    const std::optional<std::vector<int>>& DeviceIds() const { return deviceIds; }
    void SetDevices(const std::optional<std::vector<InputDevice*>>& devices);
    bool UsesDevice(const InputDevice& device) const;

    std::vector<InputBinding> Bindings() const;
    // Index within the action's bindings of the first binding matching the mask, and
    // that action; -1 and none if no binding matches.
    int FindBinding(const InputBinding& mask, InputAction*& action) const;

    InputActionMap& AddActionMap(std::unique_ptr<InputActionMap> map);
    void AddControlScheme(InputControlScheme scheme) { schemes.push_back(std::move(scheme)); }

private:
    void Rebind();

    std::string name;
    std::vector<std::unique_ptr<InputActionMap>> maps;
    std::vector<InputActionMap*> mapList;
    std::vector<InputControlScheme> schemes;
    std::optional<InputBinding> bindingMask;
    std::optional<std::vector<int>> deviceIds;
};

} // namespace Engine::Input
