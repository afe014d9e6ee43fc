#pragma once

#include "engine/core/Component.h"
#include "game/input/InputType.h"
#include "game/ui/WindowInputHooks.h"
#include "game/ui/menu/IMenuWindow.h"

namespace Engine::UI {
class Button;
}

namespace Fernhollow::Menu {

// Shown in place of a window whose template is not registered: a title, a
// short note and a back button, driven like every other window.
class PlaceholderWindowBehavior : public Engine::Core::Component, public IMenuWindow {
public:
    // Authored.
    Engine::UI::Button* backButton = nullptr;

    void Init(std::function<void()> onBackButtonClicked) override;
    void Open() override;
    void Close() override;
    void Clear() override {}

protected:
    void OnDestroy() override;

private:
    UI::WindowInputHooks input;
};

} // namespace Fernhollow::Menu
