/*
 * Answers lookups over an asset's action maps and control schemes, and passes asset-wide changes
 * down to the actions. Loading goes from LoadFromFile through FromJson to InputAssetParser, which
 * fills the asset with AddActionMap and AddControlScheme. Lookups walk mapList, the raw-pointer
 * mirror of the owning maps vector, so the first match in insertion order wins. Setting the
 * binding mask or the device list stores the new filter first and then calls Rebind, which makes
 * the enabled actions resolve their bindings again.
 */
#include "engine/input/InputActionAsset.h"

#include "engine/core/JsonReader.h"
#include "engine/input/InputAssetParser.h"
#include "engine/input/InputDevice.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Engine::Input {

std::unique_ptr<InputActionAsset> InputActionAsset::FromJson(std::string_view text, const std::string& sourceName)
{
    return InputAssetParser(sourceName).Parse(text);
}

std::unique_ptr<InputActionAsset> InputActionAsset::LoadFromFile(const std::filesystem::path& path)
{
    return FromJson(Core::JsonReader::ReadText(path), path.string());
}

InputActionAsset::InputActionAsset(std::string name_) : name(std::move(name_)) {}

InputActionAsset::~InputActionAsset() = default;

InputActionMap* InputActionAsset::FindActionMap(std::string_view mapName, bool throwIfNotFound) const
{
    for (InputActionMap* m : mapList) {
        if (ControlPath::EqualsIgnoreCase(m->Name(), mapName)) {
            return m;
        }
    }
    if (throwIfNotFound) {
        throw std::out_of_range("no action map '" + std::string(mapName) + "' in asset '" + name + "'");
    }
    return nullptr;
}

// The first slash splits the path: "Gameplay/Movement" looks for "Movement" in the map "Gameplay".
// The inner lookups are not asked to throw, so a missing map and a missing action end in the same
// exception, which quotes the whole path.
InputAction* InputActionAsset::FindAction(std::string_view nameOrPath, bool throwIfNotFound) const
{
    InputAction* found = nullptr;
    const auto slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        if (InputActionMap* m = FindActionMap(nameOrPath.substr(0, slash))) {
            found = m->FindAction(nameOrPath.substr(slash + 1));
        }
    } else {
        for (InputActionMap* m : mapList) {
            if (found == nullptr) {
                found = m->FindAction(nameOrPath);
            }
        }
    }
    if (found == nullptr && throwIfNotFound) {
        throw std::out_of_range("no action '" + std::string(nameOrPath) + "' in asset '" + name + "'");
    }
    return found;
}

bool InputActionAsset::Contains(const InputAction& action) const
{
    return action.ActionMap() != nullptr && action.ActionMap()->Asset() == this;
}

std::vector<InputAction*> InputActionAsset::Actions() const
{
    std::vector<InputAction*> out;
    for (const InputActionMap* m : mapList) {
        out.insert(out.end(), m->Actions().begin(), m->Actions().end());
    }
    return out;
}

int InputActionAsset::FindControlSchemeIndex(std::string_view schemeName) const
{
    for (std::size_t i = 0; i < schemes.size(); ++i) {
        if (ControlPath::EqualsIgnoreCase(schemes[i].name, schemeName)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const InputControlScheme* InputActionAsset::FindControlScheme(std::string_view schemeName) const
{
    const int i = FindControlSchemeIndex(schemeName);
    // Points into the schemes vector, so a later AddControlScheme can leave the pointer dangling.
    return i < 0 ? nullptr : &schemes[static_cast<std::size_t>(i)];
}

void InputActionAsset::Enable()
{
    for (InputActionMap* m : mapList) {
        m->Enable();
    }
}

void InputActionAsset::Disable()
{
    for (InputActionMap* m : mapList) {
        m->Disable();
    }
}

bool InputActionAsset::Enabled() const
{
    for (const InputActionMap* m : mapList) {
        if (m->Enabled()) {
            return true;
        }
    }
    return false;
}

void InputActionAsset::SetBindingMask(std::optional<InputBinding> mask)
{
    bindingMask = std::move(mask);
    Rebind();
}

void InputActionAsset::SetDevices(const std::optional<std::vector<InputDevice*>>& devices)
{
    // No value removes the filter, while an empty list stays set and matches no device. A list
    // holding only null pointers also ends up as an empty filter.
    if (!devices) {
        deviceIds.reset();
    } else {
        std::vector<int> ids;
        for (const InputDevice* d : *devices) {
            if (d != nullptr) {
                ids.push_back(d->Id());
            }
        }
        deviceIds = std::move(ids);
    }
    Rebind();
}

bool InputActionAsset::UsesDevice(const InputDevice& device) const
{
    if (!deviceIds) {
        return true;
    }
    for (int id : *deviceIds) {
        if (id == device.Id()) {
            return true;
        }
    }
    return false;
}

std::vector<InputBinding> InputActionAsset::Bindings() const
{
    std::vector<InputBinding> out;
    for (const InputActionMap* m : mapList) {
        // Bindings() returns by value, so the copy is kept in a local to take both iterators from
        // the same vector.
        const auto b = m->Bindings();
        out.insert(out.end(), b.begin(), b.end());
    }
    return out;
}

int InputActionAsset::FindBinding(const InputBinding& mask, InputAction*& action) const
{
    for (InputAction* a : Actions()) {
        const auto& bindings = a->Bindings();
        for (std::size_t i = 0; i < bindings.size(); ++i) {
            if (bindings[i].Matches(mask)) {
                action = a;
                return static_cast<int>(i);
            }
        }
    }
    action = nullptr;
    return -1;
}

InputActionMap& InputActionAsset::AddActionMap(std::unique_ptr<InputActionMap> map)
{
    // The map must not be null. Its raw pointer goes into mapList before the move, because the
    // unique_ptr is empty afterwards.
    map->asset = this;
    mapList.push_back(map.get());
    maps.push_back(std::move(map));
    return *mapList.back();
}

void InputActionAsset::Rebind()
{
    // Disabled actions are skipped and keep the bindings they resolved earlier.
    for (InputAction* a : Actions()) {
        if (a->Enabled()) {
            a->ResolveBindings(true);
            a->Process(InputAction::Pass::Resolve);
        }
    }
}

} // namespace Engine::Input
