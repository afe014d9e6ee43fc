#pragma once

#include <functional>

namespace Engine::Core {
class Component;
}
namespace Engine::UI {
class Selectable;
}

namespace Fernhollow::Menu {

// Putting the UI selection on a window's buttons, now or on the next frame
// (a window that has just been activated takes the selection a frame later,
// once the event system has seen it).
class MenuSelection {
public:
    // Makes `target` the current selection; nothing without an event system.
    static void Select(Engine::UI::Selectable* target);
    // Runs `action` on the next frame (through the easing service) if `owner`
    // still exists and is active then; a window closed in between is left alone.
    static void DoNextFrame(Engine::Core::Component* owner, std::function<void()> action);
};

} // namespace Fernhollow::Menu
