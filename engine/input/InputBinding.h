#pragma once

#include "engine/input/ControlPath.h"
#include "engine/input/InputComposite.h"
#include "engine/input/InputProcessor.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine::Input {

// One binding of an action. A composite appears as its own binding followed by
// one binding per part (`isPartOfComposite`, `name` = the part), as in the asset.
// Also used as a mask: its non-empty fields must match (groups: any one of them).
struct InputBinding {
    std::string name;
    std::string path; // a control path; for a composite, its type ("2DVector")
    std::string action; // the owning action's name
    std::vector<std::string> groups;
    std::vector<InputProcessor> processors;
    bool isComposite = false;
    bool isPartOfComposite = false;
    InputComposite composite; // composites only
    std::optional<ControlPath> control; // non-composites only

    static InputBinding MaskByGroup(std::string group);
    static InputBinding MaskByGroups(std::vector<std::string> groups);

    bool InGroup(std::string_view group) const;
    // True if every non-empty field of `mask` matches this binding.
    bool Matches(const InputBinding& mask) const;
};

} // namespace Engine::Input
