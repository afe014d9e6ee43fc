#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine::UI {
class Canvas;
}

namespace Fernhollow::Menu {

class IMenuWindow;
class LobbyWindowBehavior;

// The main menu's one screen: the lobby and the three windows it opens,
// exactly one of them open at a time.
class MainMenuScreenBehavior : public Engine::Core::Component {
public:
    // A window and the component it lives on (whose life says whether the
    // window is still there).
    struct WindowSlot {
        Engine::Core::Ref<Engine::Core::Component> component;
        IMenuWindow* window = nullptr;
        IMenuWindow* Get() const { return component ? window : nullptr; }
    };

    // Authored.
    LobbyWindowBehavior* lobbyWindow = nullptr;
    WindowSlot upgradesWindow;
    WindowSlot settingsWindow;
    WindowSlot charactersWindow;

    Engine::UI::Canvas* GetCanvas() const { return canvas; }

    void ShowUpgrades();
    void HideUpgrades();
    void ShowCharacters();
    void HideCharacters();
    void ShowSettings();
    void HideSettings();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Show(const WindowSlot& slot);
    void Hide(const WindowSlot& slot);

    Engine::UI::Canvas* canvas = nullptr;
};

} // namespace Fernhollow::Menu
