/*
 * Looks for a usage among a control's own usages; a control without usages has none.
 */
#include "engine/input/InputControl.h"

#include "engine/input/ControlPath.h"

namespace Engine::Input {

bool InputControl::HasUsage(std::string_view usage) const
{
    for (const auto& u : usages) {
        if (ControlPath::EqualsIgnoreCase(u, usage)) {
            return true;
        }
    }
    return false;
}

} // namespace Engine::Input
