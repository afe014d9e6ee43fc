/*
 * Builds bindings that serve as masks and tests a binding against one. An empty mask field sets no
 * condition, so a wholly empty mask matches any binding. Text is compared without regard to case.
 */
#include "engine/input/InputBinding.h"

namespace Engine::Input {

InputBinding InputBinding::MaskByGroup(std::string group)
{
    InputBinding mask;
    mask.groups.push_back(std::move(group));
    return mask;
}

InputBinding InputBinding::MaskByGroups(std::vector<std::string> groups)
{
    InputBinding mask;
    mask.groups = std::move(groups);
    return mask;
}

bool InputBinding::InGroup(std::string_view group) const
{
    for (const auto& g : groups) {
        if (ControlPath::EqualsIgnoreCase(g, group)) {
            return true;
        }
    }
    return false;
}

bool InputBinding::Matches(const InputBinding& mask) const
{
    if (!mask.path.empty() && !ControlPath::EqualsIgnoreCase(mask.path, path)) {
        return false;
    }
    if (!mask.action.empty() && !ControlPath::EqualsIgnoreCase(mask.action, action)) {
        return false;
    }
    if (!mask.name.empty() && !ControlPath::EqualsIgnoreCase(mask.name, name)) {
        return false;
    }
    // The mask's groups are alternatives: a mask with groups A and B accepts a binding that is in
    // B alone. A binding without groups fails here.
    if (!mask.groups.empty()) {
        bool any = false;
        for (const auto& g : mask.groups) {
            any = any || InGroup(g);
        }
        if (!any) {
            return false;
        }
    }
    return true;
}

} // namespace Engine::Input
