/*
 * Owns the engine's action asset together with one wrapper per action map, and gives callers typed
 * access to both. Construction parses the document, builds the wrappers from it and takes a list
 * of all actions; after that, most calls go straight to the engine asset. References and action
 * pointers obtained here are valid only as long as this object lives. Scheme indices are filled in
 * on first request and then kept.
 */
#pragma once

#include "engine/input/InputAction.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputBinding.h"
#include "engine/input/InputControlScheme.h"
#include "game/input/GamepadDetectionActions.h"
#include "game/input/GameplayActions.h"
#include "game/input/UIActions.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Input {
class InputDevice;
}

namespace Fernhollow::Input {

// The game's action asset with typed access to its three maps and two
// control schemes. Everything else is handed through to the engine asset.
class InputAsset {
public:
    // Under the content folder.
    static constexpr const char* ASSET_FILE = "input/fernhollow.inputactions.json";
    static constexpr const char* ASSET_NAME = "Input Asset";
    static constexpr const char* KEYBOARD_SCHEME_NAME = "Keyboard";
    static constexpr const char* GAMEPAD_SCHEME_NAME = "Gamepad";

    // Throws Engine::Core::LoadError for a malformed document and
    // std::out_of_range when a map or action the game uses is missing.
    InputAsset(std::string_view json, const std::string& sourceName);
    // Reads the whole file as text and passes its path on as the source name.
    static std::unique_ptr<InputAsset> LoadFromFile(const std::filesystem::path& path);
    ~InputAsset();
    // Not copyable: the wrappers and the action list point into this one asset.
    InputAsset(const InputAsset&) = delete;
    InputAsset& operator=(const InputAsset&) = delete;

    // Gives a modifiable asset even from a const object, so const here does not protect the
    // asset's state.
    Engine::Input::InputActionAsset& Asset() const { return *asset; }

    UIActions& UI() { return *ui; }
    const UIActions& UI() const { return *ui; }
    GameplayActions& Gameplay() { return *gameplay; }
    const GameplayActions& Gameplay() const { return *gameplay; }
    GamepadDetectionActions& GamepadDetection() { return *gamepadDetection; }
    const GamepadDetectionActions& GamepadDetection() const { return *gamepadDetection; }

    const std::optional<Engine::Input::InputBinding>& BindingMask() const { return asset->BindingMask(); }
    void SetBindingMask(std::optional<Engine::Input::InputBinding> mask) { asset->SetBindingMask(std::move(mask)); }
    // Read back as ids, although SetDevices takes device pointers.
    const std::optional<std::vector<int>>& Devices() const { return asset->DeviceIds(); }
    void SetDevices(const std::optional<std::vector<Engine::Input::InputDevice*>>& devices)
    {
        asset->SetDevices(devices);
    }
    const std::vector<Engine::Input::InputControlScheme>& ControlSchemes() const { return asset->ControlSchemes(); }
    bool Contains(const Engine::Input::InputAction& action) const { return asset->Contains(action); }

    // Every action of every map, map by map.
    const std::vector<Engine::Input::InputAction*>& Actions() const { return actions; }
    // Lets a range-based for loop walk the actions directly, in the order of Actions().
    auto begin() const { return actions.begin(); }
    auto end() const { return actions.end(); }

    void Enable() { asset->Enable(); }
    void Disable() { asset->Disable(); }
    bool Enabled() const { return asset->Enabled(); }

    std::vector<Engine::Input::InputBinding> Bindings() const { return asset->Bindings(); }
    // By default a missing action is not an error, so check the result before using it.
    Engine::Input::InputAction* FindAction(std::string_view actionNameOrId, bool throwIfNotFound = false) const
    {
        return asset->FindAction(actionNameOrId, throwIfNotFound);
    }
    int FindBinding(const Engine::Input::InputBinding& bindingMask, Engine::Input::InputAction*& action) const
    {
        return asset->FindBinding(bindingMask, action);
    }

    // Looked up on first use; throws std::out_of_range if the asset lacks the scheme.
    const Engine::Input::InputControlScheme& KeyboardScheme();
    const Engine::Input::InputControlScheme& GamepadScheme();

private:
    // Shared by both scheme getters; cachedIndex is the caller's own member and is updated in
    // place.
    const Engine::Input::InputControlScheme& Scheme(int& cachedIndex, const char* name);

    // Must stay the first member: members are built in order of declaration, and the wrappers
    // below are constructed from it.
    std::unique_ptr<Engine::Input::InputActionAsset> asset;
    std::unique_ptr<UIActions> ui;
    std::unique_ptr<GameplayActions> gameplay;
    std::unique_ptr<GamepadDetectionActions> gamepadDetection;
    // Filled once at construction and not refreshed afterwards. The pointers refer to actions of
    // the asset and are not owned here.
    std::vector<Engine::Input::InputAction*> actions;
    // -1 until the scheme is first requested.
    int keyboardSchemeIndex = -1;
    int gamepadSchemeIndex = -1;
};

} // namespace Fernhollow::Input
