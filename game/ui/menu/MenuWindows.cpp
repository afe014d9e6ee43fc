/*
 * Turns a template name into a menu window that is ready but hidden. Instantiate tries the
 * registered template first and falls back to BuildPlaceholder, which puts together a dimmed
 * backdrop, a panel, two labels and a back button under the same parent. Both routes fill the same
 * Built pair and meet at one deactivation, so the caller need not know which one ran.
 */
#include "game/ui/menu/MenuWindows.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIKit.h"
#include "game/ui/UIStyle.h"
#include "game/ui/menu/IMenuWindow.h"
#include "game/ui/menu/PlaceholderWindowBehavior.h"

namespace Fernhollow::Menu {

using Engine::Core::Color;
using Engine::UI::RectTransform;
using Style = UI::UIStyle;
using UI::UIKit;

namespace {

MenuWindows::Built BuildPlaceholder(RectTransform* parent, std::string_view templateName, const std::string& titleKey)
{
    // Lives until the function returns, so it spans the building of the whole tree and the
    // assignment of backButton.
    Engine::Core::World::AwakeHold hold;
    RectTransform* root = UIKit::Stretch(parent, std::string(templateName));
    UIKit::Picture(UIKit::Stretch(root, "Dim"), {}, Color(0.0f, 0.0f, 0.0f, 0.45f));
    RectTransform* panel = UIKit::Rect(root, "Panel", {0.0f, 0.0f}, {980.0f, 620.0f});
    UIKit::Panel(panel, Style::PANEL);
    UIKit::LineLabel(UIKit::Rect(panel, "Title", {0.0f, 210.0f}, {800.0f, 90.0f}), UI::TextKey{titleKey},
                     Style::FONT_TITLE, Style::ACCENT_LIGHT, Style::OUTLINE_LARGE);
    UIKit::LineLabel(UIKit::Rect(panel, "Note", {0.0f, 40.0f}, {800.0f, 80.0f}), UI::TextKey{"placeholder.note"},
                     Style::FONT_HEADING, Style::TEXT_MUTED, Style::OUTLINE_SMALL);
    auto* window = root->GetGameObject()->AddComponent<PlaceholderWindowBehavior>();
    window->backButton = UIKit::Button(panel, "Back Button", UI::TextKey{"common.back"}, {0.0f, -190.0f},
                                       {400.0f, 120.0f}, UIKit::ButtonLook::Primary, Style::FONT_HEADING);
    // One object fills both fields, since the behavior is a Component and an IMenuWindow.
    return {window, window};
}

} // namespace

MenuWindows::Built MenuWindows::Instantiate(std::string_view templateName, RectTransform* parent,
                                            const std::string& fallbackTitleKey)
{
    Built built;
    if (Engine::Core::Templates::Exists(templateName)) {
        if (Engine::Core::GameObject* root = Engine::Core::Templates::Instantiate(templateName, parent)) {
            if (auto* window = root->GetComponent<IMenuWindow>()) {
                built.window = window;
                // IMenuWindow is a separate base, so the component side is reached by a cast
                // across the object's real type.
                built.component = dynamic_cast<Engine::Core::Component*>(window);
            } else {
                Engine::Core::Log::Error("Window template " + std::string(templateName) +
                                         " has no window component; a placeholder is shown instead");
                // Removed before the fallback builds a root of the same name under the same
                // parent.
                Engine::Core::DestroyImmediate(root);
            }
        }
    }
    // Reached with a null window when the name is unregistered, the template yields no object, or
    // its root was rejected above.
    if (!built.window) {
        built = BuildPlaceholder(parent, templateName, fallbackTitleKey);
    }
    built.component->GetGameObject()->SetActive(false);
    return built;
}

} // namespace Fernhollow::Menu
