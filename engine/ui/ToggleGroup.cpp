/*
 * Tracks the registered toggles and switches the rest off when one turns on. Both bulk operations
 * lift the "keep one on" rule while they run, since Toggle::Set would otherwise refuse to switch
 * off the last one.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/ui/Toggle.h"

#include <algorithm>

namespace Engine::UI {

ToggleGroup::~ToggleGroup()
{
    // Registered toggles hold a raw pointer back to this group and would otherwise call Unregister
    // on it after its destruction.
    for (Toggle* t : toggles) {
        t->group = nullptr;
    }
}

bool ToggleGroup::AnyTogglesOn() const
{
    return std::any_of(toggles.begin(), toggles.end(), [](const Toggle* t) { return t->IsOn(); });
}

bool ToggleGroup::AnyTogglesOnExcept(const Toggle* except) const
{
    return std::any_of(toggles.begin(), toggles.end(), [except](const Toggle* t) { return t != except && t->IsOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const
{
    std::vector<Toggle*> on;
    for (Toggle* t : toggles) {
        if (t->IsOn()) {
            on.push_back(t);
        }
    }
    return on;
}

void ToggleGroup::SetAllTogglesOff(bool notify)
{
    const bool old = allowSwitchOff;
    allowSwitchOff = true;
    // A copy, because change listeners may register or unregister toggles during the loop.
    const std::vector<Toggle*> list = toggles;
    for (Toggle* t : list) {
        t->Set(false, notify);
    }
    allowSwitchOff = old;
}

void ToggleGroup::Register(Toggle* toggle)
{
    if (std::find(toggles.begin(), toggles.end(), toggle) == toggles.end()) {
        toggles.push_back(toggle);
    }
}

void ToggleGroup::Unregister(Toggle* toggle) { std::erase(toggles, toggle); }

// Each Set(false) cannot lead back here, because Set calls this only for a toggle that turns on.
void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify)
{
    const std::vector<Toggle*> list = toggles;
    const bool old = allowSwitchOff;
    allowSwitchOff = true;
    for (Toggle* t : list) {
        if (t != toggle) {
            t->Set(false, notify);
        }
    }
    allowSwitchOff = old;
}

} // namespace Engine::UI
