#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace Engine::UI {

class Toggle;

// Keeps at most one of its toggles on. Without allowSwitchOff the toggle that
// is on cannot be switched off by clicking it.
class ToggleGroup : public Core::Component {
public:
    ~ToggleGroup() override;

    bool AllowSwitchOff() const { return allowSwitchOff; }
    void SetAllowSwitchOff(bool value) { allowSwitchOff = value; }

    bool AnyTogglesOn() const;
    bool AnyTogglesOnExcept(const Toggle* except) const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);
    const std::vector<Toggle*>& Toggles() const { return toggles; }

private:
    friend class Toggle;

    void Register(Toggle* toggle);
    void Unregister(Toggle* toggle);
    // `toggle` turned on: every other toggle goes off.
    void NotifyToggleOn(Toggle* toggle, bool notify);

    bool allowSwitchOff = false;
    std::vector<Toggle*> toggles;
};

} // namespace Engine::UI
