#pragma once

#include "engine/input/ControlPath.h"

#include <string>
#include <vector>

namespace Engine::Input {

class InputDevice;

// A named set of devices the player may use together ("Keyboard" = keyboard and
// mouse) and the binding group that marks the bindings meant for it.
struct InputControlScheme {
    struct DeviceRequirement {
        ControlPath device; // "<Keyboard>"
        bool isOptional = false;
        // An alternative to the requirement before it: either one satisfies both.
        bool isOr = false;
    };

    std::string name;
    std::string bindingGroup;
    std::vector<DeviceRequirement> deviceRequirements;

    // The devices that would fill the scheme, each required one (or one of its
    // alternatives) matched by a distinct device; empty with ok=false otherwise.
    std::vector<InputDevice*> PickDevicesFrom(const std::vector<InputDevice*>& devices, bool& ok) const;
    bool SupportsDevices(const std::vector<InputDevice*>& devices) const;
};

} // namespace Engine::Input
