/*
 * Reports the UI's screen size, asking the render system for a dimension that has no file-wide
 * override.
 */
#include "engine/ui/Screen.h"

#include "engine/render/RenderSystem.h"

namespace Engine::UI {

namespace {
int overrideWidth = 0;
int overrideHeight = 0;
} // namespace

// Each dimension falls back alone: an override of 800 by 0 gives width 800 and the rendered
// height.
int Screen::Width() { return overrideWidth > 0 ? overrideWidth : Render::RenderSystem::ScreenWidth(); }

int Screen::Height() { return overrideHeight > 0 ? overrideHeight : Render::RenderSystem::ScreenHeight(); }

Core::Vector2 Screen::Size() { return {static_cast<float>(Width()), static_cast<float>(Height())}; }

void Screen::SetSizeOverride(int width, int height)
{
    overrideWidth = width;
    overrideHeight = height;
}

void Screen::ClearSizeOverride()
{
    overrideWidth = 0;
    overrideHeight = 0;
}

} // namespace Engine::UI
