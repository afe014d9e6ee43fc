#pragma once

#include "engine/input/InputAction.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Input {

class InputActionAsset;

// A named group of actions enabled and disabled together ("UI", "Gameplay").
class InputActionMap {
public:
    explicit InputActionMap(std::string name);
    ~InputActionMap();
    InputActionMap(const InputActionMap&) = delete;
    InputActionMap& operator=(const InputActionMap&) = delete;

    const std::string& Name() const { return name; }
    InputActionAsset* Asset() const { return asset; }
    const std::vector<InputAction*>& Actions() const { return actionList; }
    // By name, case ignored; none (or std::out_of_range when asked to throw) if absent.
    InputAction* FindAction(std::string_view actionName, bool throwIfNotFound = false) const;
    std::vector<InputBinding> Bindings() const;

    void Enable();
    void Disable();
    // Some action of the map is enabled.
    bool Enabled() const;

    InputAction& AddAction(std::unique_ptr<InputAction> action);

private:
    friend class InputActionAsset;

    std::string name;
    InputActionAsset* asset = nullptr;
    std::vector<std::unique_ptr<InputAction>> actions;
    std::vector<InputAction*> actionList;
};

} // namespace Engine::Input
