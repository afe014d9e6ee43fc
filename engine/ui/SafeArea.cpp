/*
 * Returns the whole UI screen unless an override rectangle, held in file-wide state, is set.
 */
#include "engine/ui/SafeArea.h"

#include "engine/ui/Screen.h"

namespace Engine::UI {

namespace {
// A separate flag, so that even an empty rectangle counts as an override.
bool overridden = false;
Core::Rect overrideArea;
} // namespace

Core::Rect SafeArea::Get()
{
    if (overridden) {
        return overrideArea;
    }
    return {0.0f, 0.0f, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

void SafeArea::SetOverride(const Core::Rect& area)
{
    overridden = true;
    overrideArea = area;
}

void SafeArea::ClearOverride() { overridden = false; }

bool SafeArea::HasOverride() { return overridden; }

} // namespace Engine::UI
