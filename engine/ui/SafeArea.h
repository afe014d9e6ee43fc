#pragma once

#include "engine/core/Rect.h"

namespace Engine::UI {

// The part of the screen not covered by notches, rounded corners or system
// bars, in screen pixels (origin bottom-left). A desktop window has none of
// those, so it is the whole screen; tests and a phone port set it.
class SafeArea {
public:
    static Core::Rect Get();
    static void SetOverride(const Core::Rect& area);
    static void ClearOverride();
    static bool HasOverride();
};

} // namespace Engine::UI
