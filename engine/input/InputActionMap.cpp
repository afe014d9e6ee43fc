/*
 * Owns a group of actions and passes enabling, disabling and lookups on to them in the order they
 * were added. The map keeps no enabled flag of its own: its state is derived from its actions, so
 * enabling a single action makes the map count as enabled.
 */
#include "engine/input/InputActionMap.h"

#include "engine/input/ControlPath.h"

#include <stdexcept>

namespace Engine::Input {

InputActionMap::InputActionMap(std::string name_) : name(std::move(name_)) {}

InputActionMap::~InputActionMap() = default;

InputAction* InputActionMap::FindAction(std::string_view actionName, bool throwIfNotFound) const
{
    for (InputAction* a : actionList) {
        if (ControlPath::EqualsIgnoreCase(a->Name(), actionName)) {
            return a;
        }
    }
    if (throwIfNotFound) {
        throw std::out_of_range("no action '" + std::string(actionName) + "' in map '" + name + "'");
    }
    return nullptr;
}

std::vector<InputBinding> InputActionMap::Bindings() const
{
    std::vector<InputBinding> out;
    for (const InputAction* a : actionList) {
        out.insert(out.end(), a->Bindings().begin(), a->Bindings().end());
    }
    return out;
}

void InputActionMap::Enable()
{
    for (InputAction* a : actionList) {
        a->Enable();
    }
}

void InputActionMap::Disable()
{
    for (InputAction* a : actionList) {
        a->Disable();
    }
}

bool InputActionMap::Enabled() const
{
    for (const InputAction* a : actionList) {
        if (a->Enabled()) {
            return true;
        }
    }
    return false;
}

InputAction& InputActionMap::AddAction(std::unique_ptr<InputAction> action)
{
    // The back pointer lets an action reach its map, and through it the asset, which
    // InputActionAsset::Contains relies on. The raw pointer is stored before ownership moves.
    action->map = this;
    actionList.push_back(action.get());
    actions.push_back(std::move(action));
    return *actionList.back();
}

} // namespace Engine::Input
