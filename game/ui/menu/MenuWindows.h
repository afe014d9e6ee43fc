#pragma once

#include <string>
#include <string_view>

namespace Engine::Core {
class Component;
}
namespace Engine::UI {
class RectTransform;
}

namespace Fernhollow::Menu {

class IMenuWindow;

// How the main menu gets the windows other parts of the game build.
//
// A window is an object template (Engine::Core::Templates) registered under
// one of the names below before the main menu is built. Its factory builds
// the window under the given parent (the screen's safe-area rectangle, which
// spans the screen): a root RectTransform stretched over the parent carrying
// a component that implements IMenuWindow, with everything it needs authored.
// The menu deactivates the root right after building it; the window shows on
// Open. For a name with no registered template the menu shows a placeholder
// window with a title and a back button.
class MenuWindows {
public:
    static constexpr const char* UPGRADES_WINDOW_TEMPLATE = "Upgrades Window";
    static constexpr const char* CHARACTERS_WINDOW_TEMPLATE = "Characters Window";

    struct Built {
        Engine::Core::Component* component = nullptr;
        IMenuWindow* window = nullptr;
    };

    // The registered window, or the placeholder titled by the text under `fallbackTitleKey`; never
    // empty. A template whose root carries no IMenuWindow is reported and
    // replaced by the placeholder.
    static Built Instantiate(std::string_view templateName, Engine::UI::RectTransform* parent,
                             const std::string& fallbackTitleKey);
};

} // namespace Fernhollow::Menu
