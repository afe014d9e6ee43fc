/*
 * Matches a scheme's device requirements against a list of devices, group by group in the order
 * written. SupportsDevices runs the same pick and keeps just the verdict.
 */
#include "engine/input/InputControlScheme.h"

#include "engine/input/InputDevice.h"

#include <algorithm>

namespace Engine::Input {

std::vector<InputDevice*> InputControlScheme::PickDevicesFrom(const std::vector<InputDevice*>& devices, bool& ok) const
{
    std::vector<InputDevice*> picked;
    ok = true;
    std::size_t i = 0;
    while (i < deviceRequirements.size()) {
        // A requirement and the alternatives that follow it form one group.
        std::size_t end = i + 1;
        // With Keyboard, Mouse and then Pen marked isOr, the groups are {Keyboard} and {Mouse,
        // Pen}.
        while (end < deviceRequirements.size() && deviceRequirements[end].isOr) {
            ++end;
        }
        bool optional = true;
        InputDevice* found = nullptr;
        for (std::size_t r = i; r < end; ++r) {
            // A group may stay unfilled only if each alternative in it is optional.
            optional = optional && deviceRequirements[r].isOptional;
            for (InputDevice* d : devices) {
                // The first match stays: earlier alternatives win, then list order decides.
                // Devices already picked are passed over, so one device cannot fill two groups.
                if (found == nullptr && d != nullptr && deviceRequirements[r].device.MatchesLayout(d->Layout()) &&
                    std::find(picked.begin(), picked.end(), d) == picked.end()) {
                    found = d;
                }
            }
        }
        if (found != nullptr) {
            picked.push_back(found);
        } else if (!optional) {
            ok = false;
            return {};
        }
        i = end;
    }
    return picked;
}

bool InputControlScheme::SupportsDevices(const std::vector<InputDevice*>& devices) const
{
    bool ok = false;
    PickDevicesFrom(devices, ok);
    return ok;
}

} // namespace Engine::Input
